// The JavaScript callbacks of the WebAuthn module's four exports.
#pragma once

#include "common/napi.h"

namespace zanwel::webauthn::js {

napi_value get(napi_env env, napi_callback_info info);
napi_value create(napi_env env, napi_callback_info info);
napi_value isSupported(napi_env env, napi_callback_info info);
napi_value getBackendInfo(napi_env env, napi_callback_info info);

}  // namespace zanwel::webauthn::js
