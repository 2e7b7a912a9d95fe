// isSupported(): whether the broker answers with a non-zero API version.
#include "common/callback_support.h"
#include "common/worker_job.h"
#include "webauthn/broker_binding.h"
#include "webauthn/callbacks.h"
#include "webauthn/js_object.h"

namespace zanwel::webauthn {
namespace {

struct SupportTask {
  using Product = bool;

  Expected<bool> execute() { return broker_api_version() != 0; }

  static Expected<napi_value> to_js(napi_env env, bool supported) { return js_boolean(env, supported); }
};

}  // namespace

napi_value js::isSupported(napi_env env, napi_callback_info) {
  return return_or_throw(env, WorkerJob<SupportTask>::start(env, SupportTask{}));
}

}  // namespace zanwel::webauthn
