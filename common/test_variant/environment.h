// The variant's settings come from the environment, so that they hold from
// the very first Node-API call, before JavaScript can reach the module.
#pragma once

#include <optional>
#include <string>

namespace zanwel::testing {

// The value of an environment variable of the process (not the C runtime's
// copy, which misses what JavaScript set before loading), or nothing.
std::optional<std::string> environment_value(const char* name);

}  // namespace zanwel::testing
