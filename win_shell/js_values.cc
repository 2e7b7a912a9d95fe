#include "win_shell/js_values.h"

#include "common/js_string.h"

namespace zanwel::win_shell {
namespace {

const char* type_name(napi_valuetype type) {
  switch (type) {
    case napi_undefined: return "undefined";
    case napi_null: return "null";
    case napi_boolean: return "a boolean";
    case napi_number: return "a number";
    case napi_string: return "a string";
    case napi_symbol: return "a symbol";
    case napi_object: return "an object";
    case napi_function: return "a function";
    case napi_external: return "an external value";
    case napi_bigint: return "a bigint";
  }
  return "a value of unknown type";
}

// The error of a failed conversion: the conversion's own status, and what the
// caller actually handed over, so that a wrong option is easy to find.
AddonError conversion_error(napi_env env, napi_value value, napi_status status, const char* expected) {
  napi_valuetype type = napi_undefined;
  napi_status typed = napi_typeof(env, value, &type);
  if (typed != napi_ok) return AddonError(typed, "");
  return AddonError(status, std::string("Expected ") + expected + ", received " + type_name(type));
}

}  // namespace

Expected<std::string> string_from_js(napi_env env, napi_value value) {
  std::string text;
  napi_status status = read_js_string(env, value, &text);
  if (status != napi_ok) return conversion_error(env, value, status, "a string");
  return text;
}

Expected<int32_t> int32_from_js(napi_env env, napi_value value) {
  int32_t number = 0;
  napi_status status = napi_get_value_int32(env, value, &number);
  if (status != napi_ok) return conversion_error(env, value, status, "a number");
  return number;
}

Expected<napi_value> js_null(napi_env env) {
  napi_value value = nullptr;
  napi_status status = napi_get_null(env, &value);
  if (status != napi_ok) return AddonError(status, "Failed to get null");
  return value;
}

Expected<napi_value> js_string(napi_env env, std::string_view text, const char* what) {
  napi_value value = nullptr;
  napi_status status = napi_create_string_utf8(env, text.data(), text.size(), &value);
  if (status != napi_ok) {
    return AddonError(status, std::string("Failed to convert ") + what + " to a JavaScript string");
  }
  return value;
}

}  // namespace zanwel::win_shell
