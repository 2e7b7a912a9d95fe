// get(options) and create(options): decode on the JavaScript thread, run
// the ceremony on the worker pool, resolve with the result object.
#include <utility>

#include "common/addon_error.h"
#include "common/callback_support.h"
#include "common/worker_job.h"
#include "webauthn/callbacks.h"
#include "webauthn/ceremonies.h"
#include "webauthn/ceremony_options.h"
#include "webauthn/ceremony_results.h"

namespace zanwel::webauthn {
namespace {

// One ceremony as a worker task: the options travel to the pool thread, the
// outcome comes back and becomes the result object.
template <typename Options, typename Outcome, typename Result, Expected<Outcome> (*Ceremony)(const Options&),
          Result (*ToResult)(Outcome), Expected<napi_value> (*ResultToJs)(napi_env, Result)>
struct CeremonyTask {
  using Product = Outcome;

  Options options;

  Expected<Outcome> execute() { return Ceremony(options); }

  static Expected<napi_value> to_js(napi_env env, Outcome&& outcome) {
    return ResultToJs(env, ToResult(std::move(outcome)));
  }
};

using AssertionTask = CeremonyTask<AssertionOptions, AssertionOutcome, AssertionResult, get_assertion,
                                   to_assertion_result, assertion_result_to_js>;
using RegistrationTask = CeremonyTask<RegistrationOptions, RegistrationOutcome, RegistrationResult, make_credential,
                                      to_registration_result, registration_result_to_js>;

// Decodes and queues; every failure before the promise exists is thrown
// from the call.
template <typename Task, typename Decode>
Expected<napi_value> start_ceremony(napi_env env, napi_callback_info info, Decode decode) {
  Expected<napi_value> argument = read_single_argument(env, info);
  if (!argument) return argument.take_error();
  auto options = decode(env, argument.value());
  if (!options) return options.take_error();
  return WorkerJob<Task>::start(env, Task{options.take()});
}

}  // namespace

napi_value js::get(napi_env env, napi_callback_info info) {
  return return_or_throw(env, start_ceremony<AssertionTask>(env, info, decode_assertion_options));
}

napi_value js::create(napi_env env, napi_callback_info info) {
  return return_or_throw(env, start_ceremony<RegistrationTask>(env, info, decode_registration_options));
}

}  // namespace zanwel::webauthn
