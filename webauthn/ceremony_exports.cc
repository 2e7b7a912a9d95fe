// get(options) and create(options).
#include "common/addon_error.h"
#include "webauthn/callbacks.h"

namespace zanwel::webauthn {

napi_value js::get(napi_env env, napi_callback_info) {
  throw_addon_error(env, AddonError(AddonStatus::GenericFailure, "WebAuthn authentication is not available yet"));
  return nullptr;
}

napi_value js::create(napi_env env, napi_callback_info) {
  throw_addon_error(env, AddonError(AddonStatus::GenericFailure, "WebAuthn registration is not available yet"));
  return nullptr;
}

}  // namespace zanwel::webauthn
