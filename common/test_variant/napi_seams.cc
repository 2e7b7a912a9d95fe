// The variant's side of common/napi_call_hook.h for the forwarders and the
// binding: every call is counted, recorded and perhaps made to fail.
#include <cstring>
#include <string>

#include "common/live_objects.h"
#include "common/napi_call_hook.h"
#include "common/test_variant/call_record.h"
#include "common/test_variant/fault_plan.h"

namespace zanwel::testing {

bool napi_call_injected(const char* name, CallSubject subject, napi_status* status) {
  const std::string function(name);
  const bool fails = next_call_fails(function, status);
  std::string line = function;
  if (subject.text != nullptr) {
    const size_t length = subject.length == NAPI_AUTO_LENGTH ? std::strlen(subject.text) : subject.length;
    line.append(" ").append(subject.text, length);
  }
  if (fails) line.append(" !").append(std::to_string(static_cast<int>(*status)));
  record_call(std::move(line));
  return fails;
}

bool napi_unbound(const char* name) { return stays_unbound(name); }

napi_status napi_call_returned(const char* name, napi_status status) {
  // A fallback's napi_ok did nothing: only the host's own answers count.
  if (status != napi_ok) return status;
  if (std::strcmp(name, "napi_create_async_work") == 0 && !stays_unbound(name)) {
    live_object_added(LiveKind::WorkItem);
  } else if (std::strcmp(name, "napi_delete_async_work") == 0 && !stays_unbound(name)) {
    live_object_removed(LiveKind::WorkItem);
  }
  return status;
}

}  // namespace zanwel::testing
