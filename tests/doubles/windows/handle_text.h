// Window handles cross process boundaries as decimal text: the host prints
// them on stdout, the addon hands them to JavaScript, and the tests compare
// them as strings without caring about BigInt.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace zanwel::test_windows {

inline std::string handle_to_decimal(HWND hwnd) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(hwnd));
}

inline std::optional<HWND> decimal_to_handle(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  char* end = nullptr;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

}  // namespace zanwel::test_windows
