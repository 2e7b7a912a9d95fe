// window_host.exe: owns top-level windows in a process other than the
// test's, so a test can give the module a foreground window or a window
// handle that belongs to someone else.
//
// One command per line on stdin, one answer line on stdout:
//   create visible|hidden  -> HWND in decimal
//   foreground HWND        -> GetForegroundWindow() afterwards, in decimal
//   destroy HWND           -> ok
//   quit                   -> exits (so does end of input)
// A failed command answers "error <reason>".
//
// Windows only behave (activation, focus, destruction) while their thread
// pumps messages, so the window thread never blocks on stdin: a reader
// thread posts each line to it as a thread message.
#include <windows.h>

#include <memory>
#include <string>

#include "tests/doubles/windows/foreground.h"
#include "tests/doubles/windows/handle_text.h"
#include "tests/doubles/windows/test_window.h"

namespace zanwel::test_windows {
namespace {

constexpr UINT kCommandMessage = WM_APP + 1;  // lParam: std::string* owned by the receiver
constexpr UINT kInputEndedMessage = WM_APP + 2;

struct HandleCloser {
  void operator()(HANDLE h) const {
    if (h) CloseHandle(h);
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

void post_line(DWORD window_thread, std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  auto owned = std::make_unique<std::string>(std::move(line));
  if (PostThreadMessageW(window_thread, kCommandMessage, 0, reinterpret_cast<LPARAM>(owned.get()))) {
    owned.release();
  }
}

DWORD WINAPI read_commands(void* context) {
  const DWORD window_thread = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(context));
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  std::string pending;
  char chunk[512];
  DWORD got = 0;
  while (ReadFile(in, chunk, sizeof(chunk), &got, nullptr) && got > 0) {
    pending.append(chunk, got);
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      post_line(window_thread, pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  }
  if (!pending.empty()) post_line(window_thread, pending);
  PostThreadMessageW(window_thread, kInputEndedMessage, 0, 0);
  return 0;
}

// WriteFile does no buffering of its own, so each answer reaches the pipe
// as soon as it is written.
void answer(const std::string& text) {
  std::string line = text + "\n";
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string error_text(const char* what) { return std::string("error ") + what + " " + std::to_string(GetLastError()); }

std::string run_command(const std::string& verb, const std::string& argument) {
  if (verb == "create") {
    if (argument != "visible" && argument != "hidden") return "error expected create visible|hidden";
    HWND hwnd = create_test_window(argument == "visible");
    return hwnd ? handle_to_decimal(hwnd) : error_text("CreateWindowExW failed");
  }
  if (verb == "foreground" || verb == "destroy") {
    std::optional<HWND> hwnd = decimal_to_handle(argument);
    if (!hwnd) return "error expected a decimal window handle";
    if (verb == "foreground") return handle_to_decimal(bring_to_foreground(*hwnd));
    if (!DestroyWindow(*hwnd)) return error_text("DestroyWindow failed");
    pump_pending_messages();
    return "ok";
  }
  return "error unknown command " + verb;
}

// Returns false once the host should exit.
bool handle_line(const std::string& line) {
  const size_t space = line.find(' ');
  const std::string verb = line.substr(0, space);
  const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
  if (verb == "quit") return false;
  if (verb.empty()) return true;
  answer(run_command(verb, argument));
  return true;
}

int run() {
  // The queue must exist before the reader posts its first line to it.
  MSG msg;
  PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  const DWORD self = GetCurrentThreadId();
  UniqueHandle reader(CreateThread(nullptr, 0, read_commands, reinterpret_cast<void*>(static_cast<UINT_PTR>(self)), 0,
                                   nullptr));
  if (!reader) return 1;

  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == kCommandMessage) {
      std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(msg.lParam));
      if (!handle_line(*line)) break;
      continue;
    }
    if (msg.hwnd == nullptr && msg.message == kInputEndedMessage) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The reader may still sit in ReadFile on a pipe nobody closes; the
  // process exit ends it.
  ExitProcess(0);
}

}  // namespace
}  // namespace zanwel::test_windows

int main() { return zanwel::test_windows::run(); }
