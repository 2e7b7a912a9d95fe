#include "webauthn/parent_window.h"

namespace zanwel::webauthn {
namespace {

// The preset 0 matches no process, so a window whose owner cannot be read
// is never taken for one of ours.
DWORD owning_process(HWND window) {
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  return process_id;
}

}  // namespace

BOOL CALLBACK enum_own_visible_window(HWND window, LPARAM search) {
  if (owning_process(window) != GetCurrentProcessId()) return TRUE;
  // Only our own windows are asked for their visibility.
  if (!IsWindowVisible(window)) return TRUE;
  auto* own = reinterpret_cast<OwnWindowSearch*>(search);
  own->found = true;
  own->window = window;
  return FALSE;
}

HWND choose_parent_window(uint64_t handle_value) {
  // A handle that no longer names a window is dropped without a word: the
  // caller's window may have closed while the request was queued.
  if (handle_value != 0) {
    const HWND given = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle_value));
    if (IsWindow(given)) return given;
  }

  const DWORD self = GetCurrentProcessId();
  const HWND foreground = GetForegroundWindow();
  if (foreground != nullptr && owning_process(foreground) == self) return foreground;

  // EnumWindows also reports failure when the callback stops it early, so
  // only the search's own record tells whether a window was found.
  OwnWindowSearch search;
  EnumWindows(enum_own_visible_window, reinterpret_cast<LPARAM>(&search));
  if (search.found) return search.window;

  if (foreground != nullptr) return foreground;
  return GetDesktopWindow();
}

}  // namespace zanwel::webauthn
