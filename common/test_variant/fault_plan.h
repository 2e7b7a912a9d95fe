// Which Node-API calls of the variant fail, and which functions stay
// unbound. Settings:
//   ZANWEL_NAPI_FAULTS   "napi_create_function:1:9,napi_get_boolean:0:22":
//                        the Nth call of the function (counted from the
//                        start of the process, 1 for the first) returns the
//                        status instead of calling the host; N = 0 means
//                        every call.
//   ZANWEL_NAPI_UNBOUND  "napi_delete_async_work,...": left unbound, so the
//                        frame's fallback answers.
// Both are read once, at the first call of the seam (the binding).
#pragma once

#include <cstdint>
#include <string>

#include "common/napi.h"

namespace zanwel::testing {

// Counts the call and tells whether it is to fail, and with what status.
bool next_call_fails(const std::string& name, napi_status* status);

bool stays_unbound(const std::string& name);

// From now on: the nth call after this one (1 the very next), or with
// nth = 0 every call, of the function fails with the status.
void add_fault(const std::string& name, uint32_t nth, napi_status status);

// Drops every fault, those of the environment included.
void clear_faults();

}  // namespace zanwel::testing
