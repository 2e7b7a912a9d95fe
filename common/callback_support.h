// What every JavaScript callback of both modules does at its edges: read
// its one argument, and hand back a value or throw.
#pragma once

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel {

// The call's first argument, `undefined` when the caller passed none;
// further arguments are never read. Fails with "Failed to initialize napi
// function call." and the status of napi_get_cb_info.
Expected<napi_value> read_single_argument(napi_env env, napi_callback_info info);

// The value for the host, or nullptr after throwing the error: nothing of
// ours may unwind into the host, so an error leaves only this way.
napi_value return_or_throw(napi_env env, Expected<napi_value> result);

}  // namespace zanwel
