#include "tests/doubles/broker/call_log.h"

#include <windows.h>

#include <string>

#include "tests/doubles/broker/critical_section.h"
#include "tests/doubles/shared/environment.h"
#include "tests/doubles/shared/files.h"

namespace broker_double {
namespace {

CriticalSection log_lock;

}  // namespace

void append_log_record(const std::string& json_object) {
  std::wstring path = test_doubles::environment_value(L"ZANWEL_BROKER_LOG");
  if (path.empty()) return;
  std::string line = json_object + "\n";
  Locked locked(log_lock);
  test_doubles::append_to_file(path, line);
}

std::uint64_t monotonic_microseconds() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<std::uint64_t>(counter.QuadPart / frequency.QuadPart * 1000000 +
                                    counter.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart);
}

}  // namespace broker_double
