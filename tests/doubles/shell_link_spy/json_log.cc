#include "tests/doubles/shell_link_spy/json_log.h"

#include <atomic>
#include <cstdio>

#include "tests/doubles/shared/environment.h"
#include "tests/doubles/shared/files.h"

namespace shell_link_spy {
namespace {

std::atomic<long long> g_sequence{0};

// Several processes of one test run may share a log; a named mutex keeps
// their lines whole.
HANDLE LogMutex() {
  static HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\zanwel-shell-link-spy-log");
  return mutex;
}

class MutexHold {
 public:
  explicit MutexHold(HANDLE mutex) : mutex_(mutex) {
    if (mutex_ == nullptr) return;
    DWORD wait = WaitForSingleObject(mutex_, 5000);
    held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;
  ~MutexHold() {
    if (held_) ReleaseMutex(mutex_);
  }

 private:
  HANDLE mutex_;
  bool held_ = false;
};

}  // namespace

std::string HresultText(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

Record::Record(const char* method) : method_(json::ascii_string(method)) {}

Record& Record::Json(const char* key, const std::string& value) {
  fields_ += ',';
  fields_ += json::ascii_string(key);
  fields_ += ':';
  fields_ += value;
  return *this;
}

Record& Record::Str(const char* key, const wchar_t* value) { return Json(key, json::wide_string(value)); }
Record& Record::Str(const char* key, const std::wstring& value) { return Json(key, json::wide_string(value)); }
Record& Record::Ascii(const char* key, const char* value) { return Json(key, json::ascii_string(value)); }
Record& Record::Int(const char* key, long long value) { return Json(key, json::number(value)); }
Record& Record::Bool(const char* key, bool value) { return Json(key, json::boolean(value)); }
Record& Record::Hr(const char* key, HRESULT hr) { return Json(key, json::ascii_string(HresultText(hr))); }

std::string Record::Text() const {
  std::string line = "{\"seq\":" + std::to_string(++g_sequence) + ",\"pid\":" +
                     std::to_string(GetCurrentProcessId()) + ",\"tid\":" + std::to_string(GetCurrentThreadId()) +
                     ",\"method\":" + method_ + fields_ + "}\n";
  return line;
}

void Append(const Record& record) {
  // Keeps the caller's last-error value: the spy must not disturb what the
  // code under test might read after a call.
  DWORD saved_error = GetLastError();
  std::wstring path = test_doubles::environment_value(L"ZANWEL_SHELL_SPY_LOG");
  if (!path.empty()) {
    std::string line = record.Text();
    MutexHold hold(LogMutex());
    if (!test_doubles::append_to_file(path, line)) {
      OutputDebugStringA(("shell_link_spy: cannot open log: " + line).c_str());
    }
  }
  SetLastError(saved_error);
}

}  // namespace shell_link_spy
