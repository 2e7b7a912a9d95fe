#include "common/test_variant/fault_plan.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/fatal.h"
#include "common/test_variant/environment.h"

namespace zanwel::testing {
namespace {

struct Fault {
  std::string name;
  uint64_t at_call = 0;  // 0: every call
  napi_status status = napi_ok;
};

struct Plan {
  std::mutex lock;
  std::vector<Fault> faults;
  std::unordered_map<std::string, uint64_t> calls;
  std::set<std::string> unbound;
};

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const size_t end = text.find(separator);
    std::string_view part = text.substr(0, end);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// A test that names a fault it does not get would pass for the wrong
// reason, so a malformed setting ends the process at once.
Fault parse_fault(std::string_view entry) {
  const std::vector<std::string_view> fields = split(entry, ':');
  std::optional<long long> nth = fields.size() == 3 ? parse_number(fields[1], 10) : std::nullopt;
  std::optional<long long> status = fields.size() == 3 ? parse_number(fields[2], 10) : std::nullopt;
  if (!nth || !status || *nth < 0) fatal("ZANWEL_NAPI_FAULTS: expected name:nth:status entries");
  return Fault{std::string(fields[0]), static_cast<uint64_t>(*nth), static_cast<napi_status>(*status)};
}

Plan& plan() {
  static Plan* const instance = [] {
    auto* p = new Plan;  // never destroyed: calls may come during process exit
    if (std::optional<std::string> faults = environment_value("ZANWEL_NAPI_FAULTS")) {
      for (std::string_view entry : split(*faults, ',')) p->faults.push_back(parse_fault(entry));
    }
    if (std::optional<std::string> unbound = environment_value("ZANWEL_NAPI_UNBOUND")) {
      for (std::string_view name : split(*unbound, ',')) p->unbound.emplace(name);
    }
    return p;
  }();
  return *instance;
}

}  // namespace

bool next_call_fails(const std::string& name, napi_status* status) {
  Plan& p = plan();
  std::lock_guard<std::mutex> guard(p.lock);
  const uint64_t call = ++p.calls[name];
  for (const Fault& fault : p.faults) {
    if (fault.name == name && (fault.at_call == 0 || fault.at_call == call)) {
      *status = fault.status;
      return true;
    }
  }
  return false;
}

bool stays_unbound(const std::string& name) {
  Plan& p = plan();
  std::lock_guard<std::mutex> guard(p.lock);
  return p.unbound.count(name) != 0;
}

void add_fault(const std::string& name, uint32_t nth, napi_status status) {
  Plan& p = plan();
  std::lock_guard<std::mutex> guard(p.lock);
  const uint64_t at_call = nth == 0 ? 0 : p.calls[name] + nth;
  p.faults.push_back(Fault{name, at_call, status});
}

void clear_faults() {
  Plan& p = plan();
  std::lock_guard<std::mutex> guard(p.lock);
  p.faults.clear();
}

}  // namespace zanwel::testing
