#include "tests/doubles/windows/foreground.h"

#include "tests/doubles/windows/test_window.h"

namespace zanwel::test_windows {
namespace {

// Long enough for Wine's X11 driver to deliver the focus events that follow
// an activation; shorter waits sometimes report the previous window.
constexpr DWORD kSettleMilliseconds = 150;

}  // namespace

// Wine applies no foreground lock: SetForegroundWindow takes effect for any
// window and only notifies the other threads involved. AttachThreadInput,
// the usual Windows trick, must not be used: attached threads deactivate
// each other's windows with sent (blocking) messages, and the test's JS
// thread does not pump while it awaits window_host's answer, so both hang.
HWND bring_to_foreground(HWND hwnd) {
  if (!IsWindow(hwnd)) return GetForegroundWindow();
  AllowSetForegroundWindow(ASFW_ANY);
  if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
  SetForegroundWindow(hwnd);
  if (GetForegroundWindow() != hwnd && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    BringWindowToTop(hwnd);
    SetActiveWindow(hwnd);
  }
  pump_messages_for(kSettleMilliseconds);
  return GetForegroundWindow();
}

}  // namespace zanwel::test_windows
