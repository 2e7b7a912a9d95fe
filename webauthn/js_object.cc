#include "webauthn/js_object.h"

#include <vector>

namespace zanwel::webauthn {

Expected<napi_value> object_with_properties(napi_env env, const FixedProperty* properties, size_t count) {
  napi_value object = nullptr;
  napi_status status = napi_create_object(env, &object);
  if (status != napi_ok) return AddonError(status, "Failed to create object");
  std::vector<napi_property_descriptor> descriptors(count);
  for (size_t i = 0; i < count; ++i) {
    descriptors[i].utf8name = properties[i].name;
    descriptors[i].value = properties[i].value;
    descriptors[i].attributes =
        static_cast<napi_property_attributes>(napi_writable | napi_enumerable | napi_configurable);
  }
  status = napi_define_properties(env, object, descriptors.size(), descriptors.data());
  if (status != napi_ok) return AddonError(status, "Failed to define properties");
  return object;
}

Expected<napi_value> js_string(napi_env env, std::string_view text) {
  napi_value value = nullptr;
  napi_status status = napi_create_string_utf8(env, text.data(), text.size(), &value);
  if (status != napi_ok) return AddonError(status, "Failed to convert text to JavaScript string");
  return value;
}

Expected<napi_value> js_boolean(napi_env env, bool flag) {
  napi_value value = nullptr;
  napi_status status = napi_get_boolean(env, flag, &value);
  if (status != napi_ok) return AddonError(status, "Failed to convert boolean to JavaScript value");
  return value;
}

}  // namespace zanwel::webauthn
