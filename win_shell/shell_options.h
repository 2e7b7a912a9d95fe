// The options objects of createShortcut and setCurrentUserRunValue: decoded
// field by field into records where everything is optional, then validated
// into the tasks that a worker-pool thread carries out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel::win_shell {

struct CreateShortcutOptions {
  std::optional<std::string> lnkPath;
  std::optional<std::string> target;
  std::optional<std::string> args;
  std::optional<std::string> appUserModelId;
  std::optional<std::string> toastActivatorClsid;
  std::optional<std::string> iconPath;
  std::optional<int32_t> iconIndex;
  std::optional<std::string> workingDir;
  std::optional<std::string> description;
};

struct SetRunValueOptions {
  std::optional<std::string> name;
  std::optional<std::string> command;
};

// An absent optional string stays absent and an empty one stays empty: the
// shell treats "no arguments" and "empty arguments" differently.
struct CreateShortcutTask {
  using Product = void;

  std::string lnkPath;
  std::string target;
  std::optional<std::string> args;
  std::optional<std::string> appUserModelId;
  std::optional<std::string> toastActivatorClsid;
  std::optional<std::string> iconPath;
  int32_t iconIndex = 0;
  std::optional<std::string> workingDir;
  std::optional<std::string> description;

  Expected<void> execute() const;  // writes the file
};

struct SetRunValueTask {
  using Product = void;

  std::string name;
  std::string command;

  Expected<void> execute() const;  // writes the value
};

// One field of an options object: absent (no such property, or undefined),
// the converted value, or the error of the step that failed. `null` is a
// present value and so fails its conversion. T is std::string or int32_t.
template <typename T>
Expected<std::optional<T>> read_option_field(napi_env env, napi_value object, std::string_view key);

Expected<CreateShortcutOptions> decode_create_shortcut_options(napi_env env, napi_value value);
Expected<SetRunValueOptions> decode_set_run_value_options(napi_env env, napi_value value);

Expected<CreateShortcutTask> validate_create_shortcut_options(CreateShortcutOptions options);
Expected<SetRunValueTask> validate_set_run_value_options(SetRunValueOptions options);

// The string when it is present and not empty; otherwise InvalidArg with
// "<field> is required and must be non-empty".
Expected<std::string> require_non_empty(std::optional<std::string> value, std::string_view field);

// Windows takes these texts NUL-terminated: one cut short at an inner NUL
// would name another file or value than the caller did, so it is refused
// with InvalidArg and "<field> must not contain NUL characters".
Expected<void> require_no_nul(std::string_view text, std::string_view field);
// An absent value passes.
Expected<void> require_no_nul(const std::optional<std::string>& value, std::string_view field);

// A name or path that Windows takes NUL-terminated: require_non_empty, then
// require_no_nul.
Expected<std::string> require_non_empty_no_nul(std::optional<std::string> value, std::string_view field);

}  // namespace zanwel::win_shell
