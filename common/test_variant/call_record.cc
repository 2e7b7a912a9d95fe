#include "common/test_variant/call_record.h"

#include <cstdio>
#include <mutex>
#include <optional>

#include "common/test_variant/environment.h"

namespace zanwel::testing {
namespace {

struct Record {
  std::mutex lock;
  std::string lines;
  std::string platform_lines;
  std::FILE* file = nullptr;
};

Record& record() {
  static Record* const instance = [] {
    auto* r = new Record;  // never destroyed: calls may come during process exit
    if (std::optional<std::string> path = environment_value("ZANWEL_NAPI_CALL_LOG")) {
      r->file = std::fopen(path->c_str(), "ab");
    }
    return r;
  }();
  return *instance;
}

}  // namespace

void record_call(std::string line) {
  line += '\n';
  Record& r = record();
  std::lock_guard<std::mutex> guard(r.lock);
  r.lines += line;
  if (r.file != nullptr) {
    std::fputs(line.c_str(), r.file);
    std::fflush(r.file);
  }
}

std::string recorded_calls() {
  Record& r = record();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.lines;
}

void clear_recorded_calls() {
  Record& r = record();
  std::lock_guard<std::mutex> guard(r.lock);
  r.lines.clear();
  r.platform_lines.clear();
}

void record_platform_call(std::string line) {
  Record& r = record();
  std::lock_guard<std::mutex> guard(r.lock);
  r.platform_lines.append(line).append("\n");
}

std::string recorded_platform_calls() {
  Record& r = record();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.platform_lines;
}

}  // namespace zanwel::testing
