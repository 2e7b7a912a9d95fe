#include "tests/doubles/windows/test_window.h"

namespace zanwel::test_windows {
namespace {

constexpr wchar_t kClassName[] = L"ZanwelTestWindow";

bool ensure_class_registered() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    // Two copies of this code (host exe and addon) never share a process, but
    // a re-loaded addon would find the class already there; that is fine.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

HWND create_test_window(bool visible) {
  if (!ensure_class_registered()) return nullptr;
  HWND hwnd = CreateWindowExW(0, kClassName, visible ? L"zanwel test (visible)" : L"zanwel test (hidden)",
                              WS_OVERLAPPEDWINDOW, 40, 40, 320, 200, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!hwnd) return nullptr;
  if (visible) {
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
  }
  pump_pending_messages();
  return hwnd;
}

void pump_pending_messages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void pump_messages_for(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    pump_pending_messages();
    const ULONGLONG now = GetTickCount64();
    if (now >= end) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

}  // namespace zanwel::test_windows
