// The JavaScript callbacks of the shell-integration module's five exports.
#pragma once

#include "common/napi.h"

namespace zanwel::win_shell::js {

napi_value createShortcut(napi_env env, napi_callback_info info);
napi_value getCurrentUserRunValue(napi_env env, napi_callback_info info);
napi_value setCurrentUserRunValue(napi_env env, napi_callback_info info);
napi_value getUserNotificationState(napi_env env, napi_callback_info info);
napi_value deleteCurrentUserRunValue(napi_env env, napi_callback_info info);

}  // namespace zanwel::win_shell::js
