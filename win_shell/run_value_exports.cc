// getCurrentUserRunValue(name), setCurrentUserRunValue(options) and
// deleteCurrentUserRunValue(name): the argument is checked on the JavaScript
// thread, the registry is used on a worker-pool thread.
#include <optional>
#include <string>

#include "common/callback_support.h"
#include "common/worker_job.h"
#include "win_shell/callbacks.h"
#include "win_shell/js_values.h"
#include "win_shell/options_job.h"
#include "win_shell/run_values.h"
#include "win_shell/shell_options.h"

namespace zanwel::win_shell {
namespace {

struct GetRunValueTask {
  using Product = std::optional<std::string>;

  std::string name;

  Expected<Product> execute() const { return read_run_value(name); }

  // With its length, so that NULs inside the text reach JavaScript.
  static Expected<napi_value> to_js(napi_env env, Product&& text) {
    if (!text) return js_null(env);
    return js_string(env, *text, "the Run value");
  }
};

struct DeleteRunValueTask {
  using Product = void;

  std::string name;

  Expected<void> execute() const { return remove_run_value(name); }
};

// The plain `name` argument of get and delete: a string (no field suffix on
// a conversion failure), not empty, and without NULs, since Windows takes
// the name NUL-terminated.
Expected<std::string> read_name_argument(napi_env env, napi_callback_info info) {
  Expected<napi_value> argument = read_single_argument(env, info);
  if (!argument) return argument.take_error();
  Expected<std::string> text = string_from_js(env, argument.value());
  if (!text) return text.take_error();
  return require_non_empty_no_nul(text.take(), "name");
}

template <typename Task>
Expected<napi_value> start_name_job(napi_env env, napi_callback_info info) {
  Expected<std::string> name = read_name_argument(env, info);
  if (!name) return name.take_error();
  return WorkerJob<Task>::start(env, Task{name.take()});
}

}  // namespace

Expected<void> SetRunValueTask::execute() const { return write_run_value(name, command); }

napi_value js::getCurrentUserRunValue(napi_env env, napi_callback_info info) {
  return return_or_throw(env, start_name_job<GetRunValueTask>(env, info));
}

napi_value js::setCurrentUserRunValue(napi_env env, napi_callback_info info) {
  return return_or_throw(
      env, start_options_job(env, info, decode_set_run_value_options, validate_set_run_value_options));
}

napi_value js::deleteCurrentUserRunValue(napi_env env, napi_callback_info info) {
  return return_or_throw(env, start_name_job<DeleteRunValueTask>(env, info));
}

}  // namespace zanwel::win_shell
