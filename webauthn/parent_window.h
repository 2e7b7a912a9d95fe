// The window under which the broker shows its dialog.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zanwel::webauthn {

// One search for a visible top-level window of this process, handed to
// enum_own_visible_window through EnumWindows' LPARAM.
struct OwnWindowSearch {
  bool found = false;
  HWND window = nullptr;  // meaningful only once `found` is set
};

// The EnumWindows callback: stops at the first visible top-level window of
// the current process and records it in the OwnWindowSearch at `search`.
BOOL CALLBACK enum_own_visible_window(HWND window, LPARAM search);

// The caller's window when it still is one (of any process), else the
// foreground window when it is ours, else our first visible top-level
// window, else the foreground window of another process, else the desktop.
// Never fails; `handle_value` 0 means that the caller named no window.
HWND choose_parent_window(uint64_t handle_value);

}  // namespace zanwel::webauthn
