#include "webauthn/assertion_structures.h"

#include <utility>

#include "webauthn/broker_structures.h"

namespace zanwel::webauthn {

using namespace broker_abi;

namespace {

// What a record too old to name its transport is credited with: what the
// caller asked for, not what the broker used.
DWORD transport_asked_for(DWORD authenticator_attachment) {
  switch (authenticator_attachment) {
    case kAttachmentPlatform: return kTransportInternal;
    case kAttachmentCrossPlatform: return kTransportUsb;
    default: return 0;
  }
}

}  // namespace

WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS get_assertion_options(const AssertionOptions& options,
                                                                   const WEBAUTHN_CREDENTIALS& allowed,
                                                                   DWORD version) {
  WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS record{};
  fill_shared_options(record, options, allowed, version);
  record.pwszU2fAppId = nullptr;
  record.pbU2fAppId = nullptr;
  // The allow list goes only through CredentialList: this list would carry
  // transports, which the module does not pass on.
  record.pAllowCredentialList = nullptr;
  record.dwCredLargeBlobOperation = 0;
  record.cbCredLargeBlob = 0;
  record.pbCredLargeBlob = nullptr;
  record.pHmacSecretSaltValues = nullptr;
  record.bAutoFill = FALSE;
  return record;
}

std::optional<AssertionOutcome> assertion_outcome(const WEBAUTHN_ASSERTION& assertion, const AssertionOptions& options) {
  std::optional<OwnedBytes> raw_id = copy_record_bytes(assertion.Credential.cbId, assertion.Credential.pbId);
  if (!raw_id) return std::nullopt;
  std::optional<OwnedBytes> authenticator_data =
      copy_record_bytes(assertion.cbAuthenticatorData, assertion.pbAuthenticatorData);
  if (!authenticator_data) return std::nullopt;
  std::optional<OwnedBytes> signature = copy_record_bytes(assertion.cbSignature, assertion.pbSignature);
  if (!signature) return std::nullopt;
  std::optional<OwnedBytes> user_handle;
  if (assertion.cbUserId != 0) {
    user_handle = copy_record_bytes(assertion.cbUserId, assertion.pbUserId);
    if (!user_handle) return std::nullopt;
  }

  // Older records end before dwUsedTransport.
  const DWORD transport = assertion.dwVersion >= kAssertionVersionWithUsedTransport
                              ? assertion.dwUsedTransport
                              : transport_asked_for(options.authenticatorAttachment);
  return AssertionOutcome{
      /*rawId=*/std::move(*raw_id),
      /*authenticatorData=*/std::move(*authenticator_data),
      /*signature=*/std::move(*signature),
      /*clientDataJSON=*/OwnedBytes(options.clientDataJSON.data(), options.clientDataJSON.size()),
      /*userHandle=*/std::move(user_handle),
      /*transport=*/transport,
  };
}

}  // namespace zanwel::webauthn
