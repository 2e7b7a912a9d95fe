// createShortcut(options): the options are checked on the JavaScript thread,
// the file is written on a worker-pool thread.
#include "win_shell/callbacks.h"
#include "win_shell/options_job.h"
#include "win_shell/shell_options.h"
#include "win_shell/shortcut_writer.h"

namespace zanwel::win_shell {

Expected<void> CreateShortcutTask::execute() const { return write_shortcut(*this); }

napi_value js::createShortcut(napi_env env, napi_callback_info info) {
  return return_or_throw(
      env, start_options_job(env, info, decode_create_shortcut_options, validate_create_shortcut_options));
}

}  // namespace zanwel::win_shell
