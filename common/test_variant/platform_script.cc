#include "common/platform_script.h"

#include <cstdlib>
#include <string>

#include "common/fatal.h"
#include "common/test_variant/environment.h"

namespace zanwel::testing {
namespace {

bool parse_number(const std::string& text, long long* number) {
  if (text.empty()) return false;
  char* end = nullptr;
  *number = std::strtoll(text.c_str(), &end, 0);
  return end != nullptr && *end == '\0';
}

}  // namespace

bool scripted_query(const char* query, HRESULT* hr, int32_t* value) {
  const std::optional<std::string> script = environment_value((std::string("ZANWEL_SCRIPT_") + query).c_str());
  if (!script || script->empty()) return false;
  const size_t colon = script->find(':');
  long long code = 0;
  long long answer = 0;
  // A script that does not parse is a broken test, never a silent pass.
  if (colon == std::string::npos || !parse_number(script->substr(0, colon), &code) ||
      !parse_number(script->substr(colon + 1), &answer)) {
    fatal("malformed ZANWEL_SCRIPT_ value");
  }
  *hr = static_cast<HRESULT>(static_cast<uint32_t>(code));
  *value = static_cast<int32_t>(answer);
  return true;
}

}  // namespace zanwel::testing
