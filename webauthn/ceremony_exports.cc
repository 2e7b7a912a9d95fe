// get(options) and create(options): decode on the JavaScript thread, run
// the ceremony on the worker pool, resolve with the result object.
#include <utility>

#include "common/addon_error.h"
#include "common/worker_job.h"
#include "webauthn/callbacks.h"
#include "webauthn/ceremonies.h"
#include "webauthn/ceremony_options.h"
#include "webauthn/ceremony_results.h"

namespace zanwel::webauthn {
namespace {

struct AssertionTask {
  using Product = AssertionOutcome;

  AssertionOptions options;

  Expected<AssertionOutcome> execute() { return get_assertion(options); }

  static Expected<napi_value> to_js(napi_env env, AssertionOutcome&& outcome) {
    return assertion_result_to_js(env, to_assertion_result(std::move(outcome)));
  }
};

struct RegistrationTask {
  using Product = RegistrationOutcome;

  RegistrationOptions options;

  Expected<RegistrationOutcome> execute() { return make_credential(options); }

  static Expected<napi_value> to_js(napi_env env, RegistrationOutcome&& outcome) {
    return registration_result_to_js(env, to_registration_result(std::move(outcome)));
  }
};

// The one argument; a missing one reads as undefined, extra ones are never
// looked at.
Expected<napi_value> first_argument(napi_env env, napi_callback_info info) {
  size_t argc = 1;
  napi_value argv[1] = {nullptr};
  napi_value this_value = nullptr;
  napi_status status = napi_get_cb_info(env, info, &argc, argv, &this_value, nullptr);
  if (status != napi_ok) return AddonError(status, "Failed to initialize napi function call.");
  return argv[0];
}

// Decodes, queues and returns the promise; every failure before that is
// thrown from the call.
template <typename Task, typename Decode>
napi_value start_ceremony(napi_env env, napi_callback_info info, Decode decode) {
  Expected<napi_value> argument = first_argument(env, info);
  if (!argument) {
    throw_addon_error(env, argument.error());
    return nullptr;
  }
  auto options = decode(env, argument.value());
  if (!options) {
    throw_addon_error(env, options.error());
    return nullptr;
  }
  Expected<napi_value> promise = WorkerJob<Task>::start(env, Task{options.take()});
  if (!promise) {
    throw_addon_error(env, promise.error());
    return nullptr;
  }
  return promise.value();
}

}  // namespace

napi_value js::get(napi_env env, napi_callback_info info) {
  return start_ceremony<AssertionTask>(env, info, decode_assertion_options);
}

napi_value js::create(napi_env env, napi_callback_info info) {
  return start_ceremony<RegistrationTask>(env, info, decode_registration_options);
}

}  // namespace zanwel::webauthn
