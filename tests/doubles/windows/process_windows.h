// The top-level windows of one process, in the order EnumWindows gives them
// (the order the parent-window choice walks).
#pragma once

#include <windows.h>

#include <vector>

namespace zanwel::test_windows {

struct ProcessWindow {
  HWND hwnd;
  bool visible;
};

std::vector<ProcessWindow> top_level_windows_of(DWORD process_id);

}  // namespace zanwel::test_windows
