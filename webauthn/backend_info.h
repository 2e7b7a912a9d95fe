// getBackendInfo(): what the module is and what the broker offers.
#pragma once

#include <windows.h>

#include <string>

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel::webauthn {

struct BackendInfo {
  std::string target;
  std::string backend;
  bool nativeLoaded = true;
  bool ceremoniesImplemented = true;
  bool platformBrokerAvailable = false;
  bool platformAuthenticatorAvailable = false;
  bool supported = false;
  DWORD apiVersion = 0;
  std::string reason;
};

// Asks the broker on the calling thread; never fails. Without the broker
// every reading is 0 and the platform authenticator is unavailable.
BackendInfo get_backend_info();

Expected<napi_value> backend_info_to_js(napi_env env, BackendInfo info);

}  // namespace zanwel::webauthn
