#include "common/callback_support.h"

namespace zanwel {

Expected<napi_value> read_single_argument(napi_env env, napi_callback_info info) {
  size_t argc = 1;
  napi_value argv[1] = {nullptr};
  napi_status status = napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr);
  if (status != napi_ok) return AddonError(status, "Failed to initialize napi function call.");
  return argv[0];
}

napi_value return_or_throw(napi_env env, Expected<napi_value> result) {
  if (!result) {
    throw_addon_error(env, result.error());
    return nullptr;
  }
  return result.value();
}

}  // namespace zanwel
