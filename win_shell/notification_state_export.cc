// getUserNotificationState(): the one synchronous export. It reads no
// arguments at all, so whatever the caller passes is ignored.
#include "common/callback_support.h"
#include "win_shell/callbacks.h"
#include "win_shell/js_values.h"
#include "win_shell/notification_state.h"

namespace zanwel::win_shell {

napi_value js::getUserNotificationState(napi_env env, napi_callback_info) {
  Expected<std::string_view> name = get_user_notification_state();
  if (!name) {
    throw_addon_error(env, name.error());
    return nullptr;
  }
  return return_or_throw(env, js_string(env, name.value(), "the notification state name"));
}

}  // namespace zanwel::win_shell
