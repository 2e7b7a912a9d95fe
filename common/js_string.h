// Reading a JavaScript string whole, as both modules' argument readers do.
#pragma once

#include <string>

#include "common/napi.h"

namespace zanwel {

// The whole string in UTF-8, NUL characters included, into *text: its
// length first, then the bytes. Returns the status of the first failed
// napi_get_value_string_utf8 call (for a value of another type,
// napi_string_expected), leaving *text empty.
napi_status read_js_string(napi_env env, napi_value value, std::string* text);

}  // namespace zanwel
