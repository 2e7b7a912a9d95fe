// The doubles' settings come from the process environment.
#pragma once

#include <string>

namespace test_doubles {

// Read through the process environment block, not the C runtime's copy:
// node.exe sets process.env with SetEnvironmentVariableW, which a statically
// linked runtime's getenv never sees. Empty when the variable is unset,
// empty, or changed while it was read.
std::wstring environment_value(const wchar_t* name);

}  // namespace test_doubles
