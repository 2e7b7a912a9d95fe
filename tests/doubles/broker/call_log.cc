#include "tests/doubles/broker/call_log.h"

#include <windows.h>

#include <iterator>
#include <string>

#include "tests/doubles/broker/critical_section.h"

namespace broker_double {
namespace {

CriticalSection log_lock;

std::wstring log_path() {
  wchar_t buffer[MAX_PATH * 4];
  DWORD length = GetEnvironmentVariableW(L"ZANWEL_BROKER_LOG", buffer, static_cast<DWORD>(std::size(buffer)));
  if (length == 0 || length >= std::size(buffer)) return {};
  return std::wstring(buffer, length);
}

}  // namespace

void append_log_record(const std::string& json_object) {
  std::wstring path = log_path();
  if (path.empty()) return;
  std::string line = json_object + "\n";
  Locked locked(log_lock);
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

std::uint64_t monotonic_microseconds() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<std::uint64_t>(counter.QuadPart / frequency.QuadPart * 1000000 +
                                    counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart);
}

}  // namespace broker_double
