// The WebAuthn broker, bound at its first use.
//
// webauthn.dll is looked for in the system directory only, never beside the
// application: a library of that name in the application's folder would
// otherwise see every ceremony. The module loads on systems without the
// broker, and each function that is missing stays null.
#pragma once

#include <windows.h>

#include "webauthn/broker_abi.h"

namespace zanwel::webauthn {

struct BrokerBinding {
  // 0 when webauthn.dll was loaded, else the loader's error code.
  DWORD load_error = 0;
  broker_abi::PFN_WebAuthNGetApiVersionNumber get_api_version_number = nullptr;
  broker_abi::PFN_WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable
      is_user_verifying_platform_authenticator_available = nullptr;
  broker_abi::PFN_WebAuthNAuthenticatorMakeCredential make_credential = nullptr;
  broker_abi::PFN_WebAuthNFreeCredentialAttestation free_credential_attestation = nullptr;
  broker_abi::PFN_WebAuthNAuthenticatorGetAssertion get_assertion = nullptr;
  broker_abi::PFN_WebAuthNFreeAssertion free_assertion = nullptr;
};

// Binds on the first call, from whichever thread comes first; the others
// wait for it. The binding then lasts for the life of the process.
const BrokerBinding& broker();

// The broker's API version, 0 when the broker or the function is missing.
DWORD broker_api_version();

// The HRESULT that stands for a broker function that cannot be called:
// the library is missing, or it lacks the function.
HRESULT unbound_broker_hresult(const void* function);

}  // namespace zanwel::webauthn
