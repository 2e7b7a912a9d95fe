#pragma once
#include <windows.h>

#include <string>

namespace shell_link_spy {

// Read through the process environment block, not the C runtime's copy:
// node.exe sets process.env with SetEnvironmentVariableW, which a statically
// linked runtime's getenv never sees.
inline std::wstring EnvironmentValue(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  value.resize(length < size ? length : 0);
  return value;
}

}  // namespace shell_link_spy
