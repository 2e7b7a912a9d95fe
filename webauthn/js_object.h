// Building the plain objects that the WebAuthn module hands to JavaScript.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel::webauthn {

struct FixedProperty {
  const char* name;  // NUL-terminated UTF-8
  napi_value value;
};

// A new object whose fixed properties are defined together, in the given
// order, by one napi_define_properties call, each writable, enumerable and
// configurable. Fails with "Failed to create object" or "Failed to define
// properties" and the call's status.
Expected<napi_value> object_with_properties(napi_env env, const FixedProperty* properties, size_t count);

// A JavaScript string of exactly these bytes.
Expected<napi_value> js_string(napi_env env, std::string_view text);

// A JavaScript boolean.
Expected<napi_value> js_boolean(napi_env env, bool flag);

}  // namespace zanwel::webauthn
