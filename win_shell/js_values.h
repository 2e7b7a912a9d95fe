// The shell module's own traffic with JavaScript values: the one argument of
// a call, strings and integers read from values, and the plain results.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel::win_shell {

// The value as an owned UTF-8 string, NUL characters included. A value of
// another type fails with the host's status (StringExpected) and a message
// that names what was received.
Expected<std::string> string_from_js(napi_env env, napi_value value);

// The value as napi_get_value_int32 yields it; no range check of our own.
Expected<int32_t> int32_from_js(napi_env env, napi_value value);

Expected<napi_value> js_null(napi_env env);
// `what` names the text for the message of a failed creation.
Expected<napi_value> js_string(napi_env env, std::string_view text, const char* what);

}  // namespace zanwel::win_shell
