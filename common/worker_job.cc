#include "common/worker_job.h"

namespace zanwel::job_detail {

Expected<napi_value> make_abort_error(napi_env env) {
  Expected<napi_value> error = to_js_error(env, AddonError(AddonStatus::Cancelled, "AbortError"));
  if (!error) return AddonError(error.error().status, "Reject AbortError failed");
  napi_value name = nullptr;
  napi_status status = napi_create_string_utf8(env, "AbortError", NAPI_AUTO_LENGTH, &name);
  if (status == napi_ok) status = napi_set_named_property(env, error.value(), "name", name);
  if (status != napi_ok) return AddonError(status, "Reject AbortError failed");
  return error;
}

Expected<void> reject(napi_env env, napi_deferred deferred, const AddonError& error) {
  Expected<napi_value> js_error = to_js_error(env, error);
  if (!js_error) return AddonError(js_error.error().status, "Reject promise failed");
  napi_status status = napi_reject_deferred(env, deferred, js_error.value());
  if (status != napi_ok) return AddonError(status, "Reject promise failed");
  return Success{};
}

Expected<void> resolve(napi_env env, napi_deferred deferred, napi_value value) {
  napi_status status = napi_resolve_deferred(env, deferred, value);
  if (status != napi_ok) return AddonError(status, "Resolve promise failed");
  return Success{};
}

Expected<napi_value> undefined_value(napi_env env) {
  napi_value value = nullptr;
  napi_status status = napi_get_undefined(env, &value);
  if (status != napi_ok) return AddonError(status, "Failed to get undefined");
  return value;
}

}  // namespace zanwel::job_detail
