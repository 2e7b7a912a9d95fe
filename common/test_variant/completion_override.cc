#include "common/test_variant/completion_override.h"

#include <atomic>

#include "common/napi_call_hook.h"

namespace zanwel::testing {
namespace {

constexpr long long kNone = -1;
std::atomic<long long> g_next_status{kNone};

}  // namespace

void override_next_completion(napi_status status) { g_next_status.store(status); }

void clear_completion_override() { g_next_status.store(kNone); }

napi_status completion_status(napi_status host_status) {
  const long long next = g_next_status.exchange(kNone);
  return next == kNone ? host_status : static_cast<napi_status>(next);
}

}  // namespace zanwel::testing
