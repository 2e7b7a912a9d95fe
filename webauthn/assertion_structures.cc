#include "webauthn/assertion_structures.h"

#include "webauthn/broker_structures.h"

namespace zanwel::webauthn {

using namespace broker_abi;

WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS get_assertion_options(const AssertionOptions& options,
                                                                   const WEBAUTHN_CREDENTIALS& allowed,
                                                                   DWORD version) {
  WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS record{};
  record.dwVersion = version;
  record.dwTimeoutMilliseconds = options.timeout;
  record.CredentialList = allowed;
  record.Extensions.cExtensions = 0;
  record.Extensions.pExtensions = nullptr;
  record.dwAuthenticatorAttachment = options.authenticatorAttachment;
  record.dwUserVerificationRequirement = options.userVerification;
  record.dwFlags = 0;
  record.pwszU2fAppId = nullptr;
  record.pbU2fAppId = nullptr;
  record.pCancellationId = nullptr;
  // The allow list goes only through CredentialList: this list would carry
  // transports, which the module does not pass on.
  record.pAllowCredentialList = nullptr;
  record.dwCredLargeBlobOperation = 0;
  record.cbCredLargeBlob = 0;
  record.pbCredLargeBlob = nullptr;
  record.pHmacSecretSaltValues = nullptr;
  record.bBrowserInPrivateMode = FALSE;
  record.pLinkedDevice = nullptr;
  record.bAutoFill = FALSE;
  record.cbJsonExt = 0;
  record.pbJsonExt = nullptr;
  return record;
}

}  // namespace zanwel::webauthn
