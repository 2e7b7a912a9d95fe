#include "common/test_variant/environment.h"

#include <windows.h>

#include <cstdlib>

namespace zanwel::testing {

std::optional<std::string> environment_value(const char* name) {
  DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::string value(size, '\0');
  size = GetEnvironmentVariableA(name, value.data(), size);
  value.resize(size);
  return value;
}

std::optional<long long> parse_number(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const long long value = std::strtoll(copy.c_str(), &end, base);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

}  // namespace zanwel::testing
