// get_assertion: one authentication through the broker, on a pool thread.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/wide_string.h"
#include "webauthn/assertion_structures.h"
#include "webauthn/broker_binding.h"
#include "webauthn/broker_failure.h"
#include "webauthn/broker_record.h"
#include "webauthn/broker_structures.h"
#include "webauthn/ceremonies.h"
#include "webauthn/ceremony_preconditions.h"
#include "webauthn/parent_window.h"

namespace zanwel::webauthn {
namespace {

using namespace broker_abi;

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

Expected<AssertionOutcome> get_assertion(const AssertionOptions& options) {
  const BrokerBinding& binding = broker();
  const HRESULT refused = ceremony_precondition(reinterpret_cast<const void*>(binding.get_assertion),
                                                reinterpret_cast<const void*>(binding.free_assertion));
  if (refused != S_OK) return failed_call_error(kAuthenticationContext, BrokerFailure::without_error_info(refused));

  // Everything the broker reads stays here until the call has returned.
  const std::wstring rp_id = to_wide(options.rpId);
  const WEBAUTHN_CLIENT_DATA client_data = client_data_of(options.clientDataJSON);
  std::vector<WEBAUTHN_CREDENTIAL> allow_entries = credential_entries(options.allowCredentials);
  // Read anew for every request: the broker may be updated while we run.
  const WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS record_options =
      get_assertion_options(options, credential_list(allow_entries), options_version(broker_api_version()));
  const HWND parent = choose_parent_window(options.windowHandle);

  WEBAUTHN_ASSERTION* returned = nullptr;
  const HRESULT hr = binding.get_assertion(parent, rp_id.c_str(), &client_data, &record_options, &returned);
  // A broker may hand back a record even with a failure code; it is freed
  // on every path, and only after the error information has been taken.
  AssertionRecord record = take_broker_record(returned, binding.free_assertion);
  if (FAILED(hr)) return failed_call_error(kAuthenticationContext, BrokerFailure::capture(hr));
  if (!record) return webauthn_error(kAuthenticationContext, kInvalidResultDetail);

  const WEBAUTHN_ASSERTION& assertion = *record.get();
  std::optional<OwnedBytes> raw_id = copy_record_bytes(assertion.Credential.cbId, assertion.Credential.pbId);
  if (!raw_id) return webauthn_error(kAuthenticationContext, kInvalidResultDetail);
  std::optional<OwnedBytes> authenticator_data =
      copy_record_bytes(assertion.cbAuthenticatorData, assertion.pbAuthenticatorData);
  if (!authenticator_data) return webauthn_error(kAuthenticationContext, kInvalidResultDetail);
  std::optional<OwnedBytes> signature = copy_record_bytes(assertion.cbSignature, assertion.pbSignature);
  if (!signature) return webauthn_error(kAuthenticationContext, kInvalidResultDetail);
  std::optional<OwnedBytes> user_handle;
  if (assertion.cbUserId != 0) {
    user_handle = copy_record_bytes(assertion.cbUserId, assertion.pbUserId);
    if (!user_handle) return webauthn_error(kAuthenticationContext, kInvalidResultDetail);
  }
  // Older records end before dwUsedTransport.
  const DWORD transport = assertion.dwVersion >= kAssertionVersionWithUsedTransport
                              ? assertion.dwUsedTransport
                              : transport_asked_for(options.authenticatorAttachment);
  record.reset();

  AssertionOutcome outcome;
  outcome.rawId = std::move(*raw_id);
  outcome.authenticatorData = std::move(*authenticator_data);
  outcome.signature = std::move(*signature);
  outcome.clientDataJSON = OwnedBytes(options.clientDataJSON.data(), options.clientDataJSON.size());
  outcome.userHandle = std::move(user_handle);
  outcome.transport = transport;
  return outcome;
}

}  // namespace zanwel::webauthn
