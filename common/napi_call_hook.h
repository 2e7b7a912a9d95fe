// The seam through which the test-only variant of a module steers its
// Node-API calls. In the product build every function here is constant and
// the compiler removes every trace of them.
#pragma once

#include <cstddef>

#include "common/napi.h"

namespace zanwel::testing {

// The name that a call carries, for the variant's call record: the function
// name of napi_create_function and the property name of
// napi_set_named_property, so that a record shows which export each
// registration step was for. Every other call carries none.
struct CallSubject {
  const char* text = nullptr;
  size_t length = 0;  // NAPI_AUTO_LENGTH: up to the NUL
};

template <typename... Args>
constexpr CallSubject call_subject(Args...) {
  return {};
}
inline CallSubject call_subject(napi_env, const char* utf8name, size_t length, napi_callback, void*, napi_value*) {
  return {utf8name, length};
}
inline CallSubject call_subject(napi_env, napi_value, const char* utf8name, napi_value) {
  return {utf8name, NAPI_AUTO_LENGTH};
}

#ifdef ZANWEL_TEST_VARIANT
// True when the named call is to fail; *status is then what it returns.
bool napi_call_injected(const char* name, CallSubject subject, napi_status* status);
// True when the named function is to stay unbound, so its fallback runs.
bool napi_unbound(const char* name);
// Sees what the host answered to a call that was not made to fail; returns
// that answer.
napi_status napi_call_returned(const char* name, napi_status status);
// Runs after napi_register_module_v1 has set the real exports.
void after_registration(napi_env env, napi_value exports);
// The status that a WorkerJob's complete step sees in place of the host's.
napi_status completion_status(napi_status host_status);
#else
inline bool napi_call_injected(const char*, CallSubject, napi_status*) { return false; }
inline bool napi_unbound(const char*) { return false; }
inline napi_status napi_call_returned(const char*, napi_status status) { return status; }
inline void after_registration(napi_env, napi_value) {}
inline napi_status completion_status(napi_status host_status) { return host_status; }
#endif

}  // namespace zanwel::testing
