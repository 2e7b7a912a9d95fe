// createShortcut(options): the options are checked on the JavaScript thread,
// the file is written on a worker-pool thread.
#include "common/callback_support.h"
#include "common/worker_job.h"
#include "win_shell/callbacks.h"
#include "win_shell/shell_options.h"
#include "win_shell/shortcut_writer.h"

namespace zanwel::win_shell {
namespace {

Expected<napi_value> create_shortcut(napi_env env, napi_callback_info info) {
  Expected<napi_value> argument = read_single_argument(env, info);
  if (!argument) return argument.take_error();
  Expected<CreateShortcutOptions> options = decode_create_shortcut_options(env, argument.value());
  if (!options) return options.take_error();
  Expected<CreateShortcutTask> task = validate_create_shortcut_options(options.take());
  if (!task) return task.take_error();
  return WorkerJob<CreateShortcutTask>::start(env, task.take());
}

}  // namespace

Expected<void> CreateShortcutTask::execute() const { return write_shortcut(*this); }

napi_value js::createShortcut(napi_env env, napi_callback_info info) {
  return return_or_throw(env, create_shortcut(env, info));
}

}  // namespace zanwel::win_shell
