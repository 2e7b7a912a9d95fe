// The exports that take one options object: it is decoded and validated on
// the JavaScript thread, and the task it yields runs on a worker-pool thread.
#pragma once

#include "common/callback_support.h"
#include "common/worker_job.h"

namespace zanwel::win_shell {

template <typename Options, typename Task>
Expected<napi_value> start_options_job(napi_env env, napi_callback_info info,
                                       Expected<Options> (*decode)(napi_env, napi_value),
                                       Expected<Task> (*validate)(Options)) {
  Expected<napi_value> argument = read_single_argument(env, info);
  if (!argument) return argument.take_error();
  Expected<Options> options = decode(env, argument.value());
  if (!options) return options.take_error();
  Expected<Task> task = validate(options.take());
  if (!task) return task.take_error();
  return WorkerJob<Task>::start(env, task.take());
}

}  // namespace zanwel::win_shell
