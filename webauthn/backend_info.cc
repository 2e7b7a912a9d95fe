#include "webauthn/backend_info.h"

#include <iterator>

#include "common/callback_support.h"
#include "webauthn/broker_binding.h"
#include "webauthn/callbacks.h"
#include "webauthn/js_object.h"

namespace zanwel::webauthn {
namespace {

constexpr char kReason[] =
    "Windows WebAuthn broker backend (webauthn.dll). Requires Windows 10 build 18362 (May 2019 / version 1903) "
    "or newer; webauthn.dll is loaded from the system directory at first use, so the addon still loads on older "
    "builds but `isSupported()` returns false there.";
static_assert(sizeof(kReason) - 1 == 260, "the reason text is 260 bytes");

bool platform_authenticator_available() {
  const auto query = broker().is_user_verifying_platform_authenticator_available;
  if (query == nullptr) return false;
  BOOL available = 0;
  const HRESULT hr = query(&available);
  return SUCCEEDED(hr) && available != 0;
}

}  // namespace

BackendInfo get_backend_info() {
  BackendInfo info;
  info.target = std::string("win32") + "/" + "x64";
  info.backend = "windows-webauthn";
  // Each flag takes its own reading, so each shows what its call returned.
  info.platformBrokerAvailable = broker_api_version() != 0;
  info.platformAuthenticatorAvailable = platform_authenticator_available();
  info.supported = broker_api_version() != 0;
  info.apiVersion = broker_api_version();
  info.reason = kReason;
  return info;
}

Expected<napi_value> backend_info_to_js(napi_env env, BackendInfo info) {
  Expected<napi_value> target = js_string(env, info.target);
  if (!target) return target.take_error();
  Expected<napi_value> backend = js_string(env, info.backend);
  if (!backend) return backend.take_error();
  const bool flags[] = {info.nativeLoaded, info.ceremoniesImplemented, info.platformBrokerAvailable,
                        info.platformAuthenticatorAvailable, info.supported};
  napi_value flag_values[std::size(flags)] = {};
  for (size_t i = 0; i < std::size(flags); ++i) {
    Expected<napi_value> flag = js_boolean(env, flags[i]);
    if (!flag) return flag.take_error();
    flag_values[i] = flag.value();
  }
  napi_value api_version = nullptr;
  napi_status status = napi_create_uint32(env, info.apiVersion, &api_version);
  if (status != napi_ok) return AddonError(status, "Failed to convert unsigned 32-bit number to JavaScript value");
  Expected<napi_value> reason = js_string(env, info.reason);
  if (!reason) return reason.take_error();

  const FixedProperty properties[] = {
      {"target", target.value()},
      {"backend", backend.value()},
      {"nativeLoaded", flag_values[0]},
      {"ceremoniesImplemented", flag_values[1]},
      {"platformBrokerAvailable", flag_values[2]},
      {"platformAuthenticatorAvailable", flag_values[3]},
      {"supported", flag_values[4]},
      {"apiVersion", api_version},
      {"reason", reason.value()},
  };
  return object_with_properties(env, properties, std::size(properties));
}

napi_value js::getBackendInfo(napi_env env, napi_callback_info) {
  return return_or_throw(env, backend_info_to_js(env, get_backend_info()));
}

}  // namespace zanwel::webauthn
