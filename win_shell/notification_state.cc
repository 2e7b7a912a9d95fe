#include "win_shell/notification_state.h"

#include <windows.h>
#include <shellapi.h>

#include "common/platform_script.h"
#include "win_shell/com_error.h"

namespace zanwel::win_shell {
namespace {

// By state value from 1, in the order of QUERY_USER_NOTIFICATION_STATE.
constexpr std::string_view kStateNames[] = {
    "not-present", "busy", "running-d3d-full-screen", "presentation-mode", "accepts-notifications", "quiet-time",
    "app",
};
constexpr std::string_view kUnknownState = "unknown";

// The shell writes a 32-bit value that may lie outside the enumeration, so
// it lands in a plain integer: an enum holding such a value is not C++.
static_assert(sizeof(QUERY_USER_NOTIFICATION_STATE) == sizeof(int32_t), "the state is 32 bits");

HRESULT query_user_notification_state(int32_t* state) {
  if (HRESULT scripted = S_OK; testing::scripted_query("SHQueryUserNotificationState", &scripted, state)) {
    return scripted;
  }
  return SHQueryUserNotificationState(reinterpret_cast<QUERY_USER_NOTIFICATION_STATE*>(state));
}

}  // namespace

std::string_view notification_state_name(int32_t state) {
  const uint32_t index = static_cast<uint32_t>(state) - 1u;
  return index < sizeof kStateNames / sizeof kStateNames[0] ? kStateNames[index] : kUnknownState;
}

Expected<std::string_view> get_user_notification_state() {
  // Zero first: a shell that reports success without writing the state then
  // yields "unknown" rather than whatever the stack held.
  int32_t state = 0;
  HRESULT hr = query_user_notification_state(&state);
  if (FAILED(hr)) return com_failure("SHQueryUserNotificationState failed", hr);
  return notification_state_name(state);
}

}  // namespace zanwel::win_shell
