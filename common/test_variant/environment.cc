#include "common/test_variant/environment.h"

#include <windows.h>

namespace zanwel::testing {

std::optional<std::string> environment_value(const char* name) {
  DWORD size = GetEnvironmentVariableA(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::string value(size, '\0');
  size = GetEnvironmentVariableA(name, value.data(), size);
  value.resize(size);
  return value;
}

}  // namespace zanwel::testing
