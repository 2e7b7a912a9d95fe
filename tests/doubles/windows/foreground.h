// Making a window the foreground window on demand, which Windows normally
// refuses to processes the user is not working with.
#pragma once

#include <windows.h>

namespace zanwel::test_windows {

// Tries to make `hwnd` (of any process) the foreground window and returns
// GetForegroundWindow() once focus has settled, which is what the caller
// must check: it may still be another window.
HWND bring_to_foreground(HWND hwnd);

}  // namespace zanwel::test_windows
