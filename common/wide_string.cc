#include "common/wide_string.h"

#include <windows.h>

#include <climits>

#include "common/fatal.h"

namespace zanwel {

std::wstring to_wide(std::string_view utf8) {
  std::wstring wide;
  if (utf8.empty()) return wide;
  if (utf8.size() > static_cast<size_t>(INT_MAX)) fatal("string too long for UTF-16 conversion");
  const int length = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (units <= 0) return wide;
  wide.resize(static_cast<size_t>(units));
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), units);
  return wide;
}

}  // namespace zanwel
