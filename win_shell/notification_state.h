// The shell's notification state for the signed-in user, as a name.
#pragma once

#include <cstdint>
#include <string>

#include "common/expected.h"

namespace zanwel::win_shell {

// Asks the shell on the calling thread; nothing is cached.
Expected<std::string> get_user_notification_state();

// "not-present" ... "app" for the states 1 to 7, "unknown" for anything else.
const char* notification_state_name(int32_t state);

}  // namespace zanwel::win_shell
