#include "tests/doubles/shell_link_spy/json_log.h"

#include <atomic>
#include <cstdio>

#include "tests/doubles/shell_link_spy/environment.h"
#include "tests/doubles/shell_link_spy/unique_handle.h"

namespace shell_link_spy {
namespace {

std::atomic<long long> g_sequence{0};

void AppendEscaped(std::string& out, wchar_t c) {
  switch (c) {
    case L'"': out += "\\\""; return;
    case L'\\': out += "\\\\"; return;
    case L'\n': out += "\\n"; return;
    case L'\r': out += "\\r"; return;
    case L'\t': out += "\\t"; return;
    default: break;
  }
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(c);
    return;
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
  out += escape;
}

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

std::string JsonString(const wchar_t* text, size_t length) {
  std::string out = "\"";
  for (size_t i = 0; i < length; ++i) AppendEscaped(out, text[i]);
  out += '"';
  return out;
}

std::string JsonString(const wchar_t* text) { return text ? JsonString(text, wcslen(text)) : "null"; }

std::string JsonString(const std::wstring& text) { return JsonString(text.data(), text.size()); }

std::string JsonAscii(const char* text) {
  if (!text) return "null";
  std::string out = "\"";
  for (const char* p = text; *p; ++p) AppendEscaped(out, static_cast<wchar_t>(static_cast<unsigned char>(*p)));
  out += '"';
  return out;
}

std::string HresultText(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

Record::Record(const char* method) : method_(JsonAscii(method)) {}

Record& Record::Json(const char* key, const std::string& json) {
  fields_ += ',';
  fields_ += JsonAscii(key);
  fields_ += ':';
  fields_ += json;
  return *this;
}

Record& Record::Str(const char* key, const wchar_t* value) { return Json(key, JsonString(value)); }
Record& Record::Str(const char* key, const std::wstring& value) { return Json(key, JsonString(value)); }
Record& Record::Ascii(const char* key, const char* value) { return Json(key, JsonAscii(value)); }
Record& Record::Int(const char* key, long long value) { return Json(key, std::to_string(value)); }
Record& Record::Bool(const char* key, bool value) { return Json(key, value ? "true" : "false"); }
Record& Record::Hr(const char* key, HRESULT hr) { return Json(key, JsonAscii(HresultText(hr).c_str())); }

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
  std::wstring path = EnvironmentValue(L"ZANWEL_SHELL_SPY_LOG");
  if (!path.empty()) {
    std::string line = record.Text();
    MutexHold hold(LogMutex());
    // Opened and closed per record so that a test may read or truncate the
    // file at any moment.
    UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) {
      DWORD written = 0;
      WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    } else {
      OutputDebugStringA(("shell_link_spy: cannot open log: " + line).c_str());
    }
  }
  SetLastError(saved_error);
}

}  // namespace shell_link_spy
