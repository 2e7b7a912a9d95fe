#include "win_shell/notification_state.h"

#include <windows.h>
#include <shellapi.h>

#include "common/platform_script.h"
#include "win_shell/com_error.h"

namespace zanwel::win_shell {
namespace {

// By state value from 1, in the order of QUERY_USER_NOTIFICATION_STATE.
constexpr const char* kStateNames[] = {
    "not-present", "busy", "running-d3d-full-screen", "presentation-mode", "accepts-notifications", "quiet-time",
    "app",
};

HRESULT query_user_notification_state(QUERY_USER_NOTIFICATION_STATE* state) {
  HRESULT scripted_hr = S_OK;
  int32_t scripted_state = 0;
  if (testing::scripted_query("SHQueryUserNotificationState", &scripted_hr, &scripted_state)) {
    *state = static_cast<QUERY_USER_NOTIFICATION_STATE>(scripted_state);
    return scripted_hr;
  }
  return SHQueryUserNotificationState(state);
}

}  // namespace

const char* notification_state_name(int32_t state) {
  const uint32_t index = static_cast<uint32_t>(state) - 1u;
  return index < sizeof kStateNames / sizeof kStateNames[0] ? kStateNames[index] : "unknown";
}

Expected<std::string> get_user_notification_state() {
  // Zero first: a shell that reports success without writing the state then
  // yields "unknown" rather than whatever the stack held.
  QUERY_USER_NOTIFICATION_STATE state = static_cast<QUERY_USER_NOTIFICATION_STATE>(0);
  HRESULT hr = query_user_notification_state(&state);
  if (FAILED(hr)) return com_failure("SHQueryUserNotificationState failed", hr);
  return std::string(notification_state_name(static_cast<int32_t>(state)));
}

}  // namespace zanwel::win_shell
