// An open registry key, closed exactly once when it goes out of scope. What
// RegCloseKey says is of no use to the caller, so it is not reported.
#pragma once

#include <windows.h>

#include "common/unique_handle.h"

namespace zanwel::win_shell {

using RegistryKey = UniqueAny<HKEY, &RegCloseKey>;

}  // namespace zanwel::win_shell
