#include "win_shell/run_values.h"

#include <windows.h>

#include <string>

#include "common/platform_script.h"
#include "common/wide_string.h"
#include "win_shell/registry_key.h"

namespace zanwel::win_shell {

namespace {

// The data query, which the test-only variant can answer as a value that
// went or grew since the size query: no test can time that.
LSTATUS query_run_value_data(const std::wstring& subkey, const std::wstring& value_name, DWORD* type, void* data,
                             DWORD* size) {
  if (int32_t scripted = 0; testing::scripted_status("RegGetValueW_data", &scripted)) return scripted;
  return RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), value_name.c_str(), RRF_RT_REG_SZ, type, data, size);
}

}  // namespace

AddonError win32_error(const char* context, uint32_t code) {
  return AddonError(AddonStatus::GenericFailure, std::string(context) + " (win32 " + std::to_string(code) + ")");
}

Expected<std::optional<std::string>> read_run_value(const std::string& name) {
  const std::wstring subkey = to_wide(kRunKeyPath);
  const std::wstring value_name = to_wide(name);

  // The type filter refuses anything but REG_SZ, so a value of another type
  // fails here instead of being read as text.
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, subkey.c_str(), value_name.c_str(), RRF_RT_REG_SZ, &type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return std::optional<std::string>();
  if (status != ERROR_SUCCESS) return win32_error("RegGetValueW(HKCU Run size) failed", static_cast<uint32_t>(status));
  if (size == 0) return std::optional<std::string>(std::string());

  // Rounded up to whole units: an odd byte count still fits.
  std::wstring buffer((size + 1) / 2, L'\0');
  // No second attempt: a value that changed in between is reported, not
  // chased.
  status = query_run_value_data(subkey, value_name, &type, buffer.data(), &size);
  if (status != ERROR_SUCCESS) return win32_error("RegGetValueW(HKCU Run data) failed", static_cast<uint32_t>(status));

  size_t units = size / 2;  // a final odd byte is no part of the text
  if (units > buffer.size()) units = buffer.size();
  while (units > 0 && buffer[units - 1] == L'\0') --units;
  std::optional<std::string> text = from_wide(std::wstring_view(buffer.data(), units), UnpairedSurrogate::Refuse);
  if (!text) return AddonError(AddonStatus::GenericFailure, "HKCU Run value is not valid UTF-16");
  return text;
}

Expected<void> write_run_value(const std::string& name, const std::string& command) {
  const std::wstring subkey = to_wide(kRunKeyPath);
  RegistryKey key;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, key.put(), nullptr);
  if (status != ERROR_SUCCESS) return win32_error("RegCreateKeyExW(HKCU Run) failed", static_cast<uint32_t>(status));

  const std::wstring value_name = to_wide(name);
  const std::wstring data = to_wide(command);
  // The byte count, terminator included, must fit the registry's 32 bits.
  const size_t units = data.size() + 1;
  if (units > 0x7FFFFFFFu) {
    return AddonError(AddonStatus::GenericFailure, "command is too long for a registry value");
  }
  const DWORD byte_count = static_cast<DWORD>(units * sizeof(wchar_t));
  // Wine stores a missing terminator itself: the variant notes the count.
  testing::note_reg_set_value(REG_SZ, byte_count);
  status = RegSetValueExW(key.get(), value_name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          byte_count);
  if (status != ERROR_SUCCESS) return win32_error("RegSetValueExW(HKCU Run) failed", static_cast<uint32_t>(status));
  return Success{};
}

Expected<void> remove_run_value(const std::string& name) {
  const std::wstring subkey = to_wide(kRunKeyPath);
  RegistryKey key;
  // Opened, never created: removing from a key that is not there must not
  // leave an empty key behind.
  LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_SET_VALUE, key.put());
  if (status == ERROR_FILE_NOT_FOUND) return Success{};
  if (status != ERROR_SUCCESS) return win32_error("RegOpenKeyExW(HKCU Run) failed", static_cast<uint32_t>(status));

  const std::wstring value_name = to_wide(name);
  status = RegDeleteValueW(key.get(), value_name.c_str());
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    return win32_error("RegDeleteValueW(HKCU Run) failed", static_cast<uint32_t>(status));
  }
  return Success{};
}

}  // namespace zanwel::win_shell
