#pragma once
#include <windows.h>
#include <unknwn.h>

namespace shell_link_spy {

// The one class factory of the DLL. CreateInstance is where the scenario is
// read, so each new object follows the scenario file as it is at that moment.
IClassFactory* ShellLinkFactory();

}  // namespace shell_link_spy
