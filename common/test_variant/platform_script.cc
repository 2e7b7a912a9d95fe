#include "common/platform_script.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/fatal.h"
#include "common/test_variant/call_record.h"
#include "common/test_variant/environment.h"

namespace zanwel::testing {
namespace {

std::optional<std::string> script_of(const char* call) {
  std::optional<std::string> script = environment_value((std::string("ZANWEL_SCRIPT_") + call).c_str());
  if (script && script->empty()) return std::nullopt;
  return script;
}

// The file name of a loaded module in lower case, without its directory;
// "none" for no module.
std::string module_name(HMODULE module) {
  if (module == nullptr) return "none";
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
  std::string name(path, length);
  name.erase(0, name.find_last_of("\\/") + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
  return text;
}

}  // namespace

bool scripted_query(const char* query, HRESULT* hr, int32_t* value) {
  const std::optional<std::string> script = script_of(query);
  if (!script) return false;
  const size_t colon = script->find(':');
  std::optional<long long> code;
  std::optional<long long> answer;
  if (colon != std::string::npos) {
    code = parse_number(std::string_view(*script).substr(0, colon), 0);
    answer = parse_number(std::string_view(*script).substr(colon + 1), 0);
  }
  // A script that does not parse is a broken test, never a silent pass.
  if (!code || !answer) fatal("malformed ZANWEL_SCRIPT_ value");
  *hr = static_cast<HRESULT>(static_cast<uint32_t>(*code));
  *value = static_cast<int32_t>(*answer);
  return true;
}

bool scripted_status(const char* call, int32_t* status) {
  const std::optional<std::string> script = script_of(call);
  if (!script) return false;
  const std::optional<long long> answer = parse_number(*script, 0);
  if (!answer) fatal("malformed ZANWEL_SCRIPT_ value");
  *status = static_cast<int32_t>(static_cast<uint32_t>(*answer));
  return true;
}

void note_format_message(DWORD flags, HMODULE source, DWORD message_id) {
  record_platform_call("FormatMessageW flags=" + hex(flags) + " module=" + module_name(source) +
                       " id=" + hex(message_id));
}

void note_reg_set_value(DWORD type, DWORD byte_count) {
  record_platform_call("RegSetValueExW type=" + std::to_string(type) + " bytes=" + std::to_string(byte_count));
}

void note_co_uninitialize() { record_platform_call("CoUninitialize"); }

}  // namespace zanwel::testing
