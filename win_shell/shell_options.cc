#include "win_shell/shell_options.h"

#include <utility>

#include "win_shell/js_values.h"

namespace zanwel::win_shell {
namespace {

template <typename T>
Expected<T> convert(napi_env env, napi_value value);

template <>
Expected<std::string> convert<std::string>(napi_env env, napi_value value) {
  return string_from_js(env, value);
}

template <>
Expected<int32_t> convert<int32_t>(napi_env env, napi_value value) {
  return int32_from_js(env, value);
}

// Reads one field into `slot`; a failure gets the record's suffix, which
// begins with its own blank, and keeps the status of the failed step.
template <typename T>
Expected<void> decode_field(napi_env env, napi_value object, std::string_view key, const char* record,
                            std::optional<T>& slot) {
  Expected<std::optional<T>> field = read_option_field<T>(env, object, key);
  if (!field) {
    AddonError error = field.take_error();
    error.message += " on ";
    error.message += record;
    error.message += '.';
    error.message += key;
    return error;
  }
  slot = field.take();
  return Success{};
}

}  // namespace

template <typename T>
Expected<std::optional<T>> read_option_field(napi_env env, napi_value object, std::string_view key) {
  const std::string field(key);
  napi_value js_key = nullptr;
  napi_status status = napi_create_string_utf8(env, field.data(), field.size(), &js_key);
  if (status != napi_ok) return AddonError(status, "Failed to create property key with `" + field + "`");

  // No test for an object first: the property read alone decides whether the
  // argument can serve as one.
  napi_value value = nullptr;
  status = napi_get_property(env, object, js_key, &value);
  if (status != napi_ok) return AddonError(status, "Failed to get property with field `" + field + "`");

  napi_valuetype type = napi_undefined;
  status = napi_typeof(env, value, &type);
  if (status != napi_ok) return AddonError(status, "");
  if (type == napi_undefined) return std::optional<T>();

  Expected<T> converted = convert<T>(env, value);
  if (!converted) return converted.take_error();
  return std::optional<T>(converted.take());
}

template Expected<std::optional<std::string>> read_option_field<std::string>(napi_env, napi_value, std::string_view);
template Expected<std::optional<int32_t>> read_option_field<int32_t>(napi_env, napi_value, std::string_view);

Expected<CreateShortcutOptions> decode_create_shortcut_options(napi_env env, napi_value value) {
  constexpr const char* kRecord = "CreateShortcutOptions";
  CreateShortcutOptions options;
  // Record order; the first failure ends the decoding.
  Expected<void> read = decode_field(env, value, "lnkPath", kRecord, options.lnkPath);
  if (read) read = decode_field(env, value, "target", kRecord, options.target);
  if (read) read = decode_field(env, value, "args", kRecord, options.args);
  if (read) read = decode_field(env, value, "appUserModelId", kRecord, options.appUserModelId);
  if (read) read = decode_field(env, value, "toastActivatorClsid", kRecord, options.toastActivatorClsid);
  if (read) read = decode_field(env, value, "iconPath", kRecord, options.iconPath);
  if (read) read = decode_field(env, value, "iconIndex", kRecord, options.iconIndex);
  if (read) read = decode_field(env, value, "workingDir", kRecord, options.workingDir);
  if (read) read = decode_field(env, value, "description", kRecord, options.description);
  if (!read) return read.take_error();
  return options;
}

Expected<SetRunValueOptions> decode_set_run_value_options(napi_env env, napi_value value) {
  constexpr const char* kRecord = "SetRunValueOptions";
  SetRunValueOptions options;
  Expected<void> read = decode_field(env, value, "name", kRecord, options.name);
  if (read) read = decode_field(env, value, "command", kRecord, options.command);
  if (!read) return read.take_error();
  return options;
}

Expected<std::string> require_non_empty(std::optional<std::string> value, std::string_view field) {
  if (value && !value->empty()) return std::move(*value);
  return AddonError(AddonStatus::InvalidArg, std::string(field) + " is required and must be non-empty");
}

Expected<void> require_no_nul(std::string_view text, std::string_view field) {
  if (text.find('\0') != std::string_view::npos) {
    return AddonError(AddonStatus::InvalidArg, std::string(field) + " must not contain NUL characters");
  }
  return Success{};
}

Expected<void> require_no_nul(const std::optional<std::string>& value, std::string_view field) {
  if (!value) return Success{};
  return require_no_nul(std::string_view(*value), field);
}

Expected<std::string> require_non_empty_no_nul(std::optional<std::string> value, std::string_view field) {
  Expected<std::string> text = require_non_empty(std::move(value), field);
  if (!text) return text;
  if (Expected<void> clean = require_no_nul(std::string_view(text.value()), field); !clean) return clean.take_error();
  return text;
}

Expected<CreateShortcutTask> validate_create_shortcut_options(CreateShortcutOptions options) {
  Expected<std::string> lnk_path = require_non_empty_no_nul(std::move(options.lnkPath), "lnkPath");
  if (!lnk_path) return lnk_path.take_error();
  Expected<std::string> target = require_non_empty_no_nul(std::move(options.target), "target");
  if (!target) return target.take_error();

  const std::pair<const std::optional<std::string>*, const char*> optional_texts[] = {
      {&options.args, "args"},
      {&options.appUserModelId, "appUserModelId"},
      {&options.toastActivatorClsid, "toastActivatorClsid"},
      {&options.iconPath, "iconPath"},
      {&options.workingDir, "workingDir"},
      {&options.description, "description"},
  };
  for (const auto& [text, field] : optional_texts) {
    if (Expected<void> clean = require_no_nul(*text, field); !clean) return clean.take_error();
  }

  CreateShortcutTask task;
  task.lnkPath = lnk_path.take();
  task.target = target.take();
  task.args = std::move(options.args);
  task.appUserModelId = std::move(options.appUserModelId);
  task.toastActivatorClsid = std::move(options.toastActivatorClsid);
  task.iconPath = std::move(options.iconPath);
  task.iconIndex = options.iconIndex.value_or(0);
  task.workingDir = std::move(options.workingDir);
  task.description = std::move(options.description);
  return task;
}

Expected<SetRunValueTask> validate_set_run_value_options(SetRunValueOptions options) {
  Expected<std::string> name = require_non_empty_no_nul(std::move(options.name), "name");
  if (!name) return name.take_error();

  // The command is data with an explicit length: NULs inside it are stored.
  Expected<std::string> command = require_non_empty(std::move(options.command), "command");
  if (!command) return command.take_error();
  return SetRunValueTask{name.take(), command.take()};
}

}  // namespace zanwel::win_shell
