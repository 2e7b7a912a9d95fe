// The variant's settings come from the environment, so that they hold from
// the very first Node-API call, before JavaScript can reach the module.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zanwel::testing {

// The value of an environment variable of the process (not the C runtime's
// copy, which misses what JavaScript set before loading), or nothing.
std::optional<std::string> environment_value(const char* name);

// A whole setting read as a number in `base` (0: C's prefixes, 0x for hex);
// nothing when it is empty or anything follows the digits.
std::optional<long long> parse_number(std::string_view text, int base);

}  // namespace zanwel::testing
