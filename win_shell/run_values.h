// Named REG_SZ values under HKEY_CURRENT_USER's Run key, through which a
// command starts when the user signs in. All three run on a worker-pool
// thread and keep nothing between calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/expected.h"

namespace zanwel::win_shell {

inline constexpr char kRunKeyPath[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The value's text, or nothing when the value or the Run key is missing.
// Trailing NULs are dropped, inner ones kept.
Expected<std::optional<std::string>> read_run_value(const std::string& name);

// Creates the Run key when it is missing, and the value or replaces it.
Expected<void> write_run_value(const std::string& name, const std::string& command);

// A value or Run key that is not there counts as removed.
Expected<void> remove_run_value(const std::string& name);

// GenericFailure with "<context> (win32 <code>)", the code in decimal.
AddonError win32_error(const char* context, uint32_t code);

}  // namespace zanwel::win_shell
