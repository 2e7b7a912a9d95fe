// The export table of zanwel_win_shell. The five initialisers live in this
// one file so that their order, which is the order of the exports object's
// keys, does not depend on the order in which files are linked.
#include "common/export_list.h"
#include "win_shell/callbacks.h"

namespace zanwel::win_shell {
namespace {

Expected<napi_value> create_shortcut_registrar(napi_env env) {
  return create_export_function(env, "createShortcut", js::createShortcut, "create_shortcut");
}

Expected<napi_value> get_current_user_run_value_registrar(napi_env env) {
  return create_export_function(env, "getCurrentUserRunValue", js::getCurrentUserRunValue,
                                "get_current_user_run_value");
}

Expected<napi_value> set_current_user_run_value_registrar(napi_env env) {
  return create_export_function(env, "setCurrentUserRunValue", js::setCurrentUserRunValue,
                                "set_current_user_run_value");
}

Expected<napi_value> get_user_notification_state_registrar(napi_env env) {
  return create_export_function(env, "getUserNotificationState", js::getUserNotificationState,
                                "get_user_notification_state");
}

Expected<napi_value> delete_current_user_run_value_registrar(napi_env env) {
  return create_export_function(env, "deleteCurrentUserRunValue", js::deleteCurrentUserRunValue,
                                "delete_current_user_run_value");
}

const bool enlist_create_shortcut =
    enlist({"createShortcut", sizeof("createShortcut"), create_shortcut_registrar});
const bool enlist_get_current_user_run_value =
    enlist({"getCurrentUserRunValue", sizeof("getCurrentUserRunValue"), get_current_user_run_value_registrar});
const bool enlist_set_current_user_run_value =
    enlist({"setCurrentUserRunValue", sizeof("setCurrentUserRunValue"), set_current_user_run_value_registrar});
const bool enlist_get_user_notification_state = enlist(
    {"getUserNotificationState", sizeof("getUserNotificationState"), get_user_notification_state_registrar});
const bool enlist_delete_current_user_run_value = enlist(
    {"deleteCurrentUserRunValue", sizeof("deleteCurrentUserRunValue"), delete_current_user_run_value_registrar});

}  // namespace
}  // namespace zanwel::win_shell
