// The seam through which the test-only variant of a module steers its
// Node-API calls. In the product build both functions are constant and the
// compiler removes every trace of them.
#pragma once

#include "common/napi.h"

namespace zanwel::testing {

#ifdef ZANWEL_TEST_VARIANT
// True when the named call is to fail; *status is then what it returns.
bool napi_call_injected(const char* name, napi_status* status);
// True when the named function is to stay unbound, so its fallback runs.
bool napi_unbound(const char* name);
#else
inline bool napi_call_injected(const char*, napi_status*) { return false; }
inline bool napi_unbound(const char*) { return false; }
#endif

}  // namespace zanwel::testing
