// Plain top-level windows that stand in for an application's main window.
#pragma once

#include <windows.h>

namespace zanwel::test_windows {

// A WS_OVERLAPPEDWINDOW of our own class on the calling thread; shown (and so
// activated) when `visible`. nullptr on failure, with GetLastError set.
HWND create_test_window(bool visible);

// Runs whatever the calling thread has queued. Wine turns X events and
// cross-thread activation notices into messages, so nothing about focus or
// visibility is settled until the owning thread has pumped.
void pump_pending_messages();

// Pumps for `milliseconds`, letting asynchronous focus changes land before
// anyone reads the foreground window.
void pump_messages_for(DWORD milliseconds);

}  // namespace zanwel::test_windows
