// The shell's notification state for the signed-in user, as a name.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/expected.h"

namespace zanwel::win_shell {

// Asks the shell on the calling thread; nothing is cached. The name is a
// view of a constant of static storage, so the call allocates nothing.
Expected<std::string_view> get_user_notification_state();

// "not-present" ... "app" for the states 1 to 7, "unknown" for anything else.
std::string_view notification_state_name(int32_t state);

}  // namespace zanwel::win_shell
