#include "common/addon_error.h"

#include "common/expected.h"

namespace zanwel {

Expected<napi_value> to_js_error(napi_env env, const AddonError& error) {
  napi_value code = nullptr;
  napi_status status = napi_create_string_utf8(env, addon_status_name(error.status), NAPI_AUTO_LENGTH, &code);
  if (status != napi_ok) return AddonError(status, "Failed to create error code");
  napi_value message = nullptr;
  status = napi_create_string_utf8(env, error.message.data(), error.message.size(), &message);
  if (status != napi_ok) return AddonError(status, "Failed to create error message");
  napi_value js_error = nullptr;
  status = napi_create_error(env, code, message, &js_error);
  if (status != napi_ok) return AddonError(status, "Failed to create error");
  return js_error;
}

void throw_addon_error(napi_env env, const AddonError& error) {
  if (error.status == AddonStatus::PendingException) return;
  bool pending = false;
  if (napi_is_exception_pending(env, &pending) == napi_ok && pending) {
    napi_value exception = nullptr;
    if (napi_get_and_clear_last_exception(env, &exception) == napi_ok) napi_throw(env, exception);
    return;
  }
  Expected<napi_value> js_error = to_js_error(env, error);
  if (js_error) napi_throw(env, js_error.value());
}

}  // namespace zanwel
