// make_credential: one registration through the broker, on a pool thread.
#include <optional>
#include <utility>
#include <vector>

#include "webauthn/broker_binding.h"
#include "webauthn/broker_failure.h"
#include "webauthn/broker_record.h"
#include "webauthn/broker_structures.h"
#include "webauthn/ceremonies.h"
#include "webauthn/ceremony_preconditions.h"
#include "webauthn/parent_window.h"
#include "webauthn/registration_structures.h"

namespace zanwel::webauthn {

using namespace broker_abi;

Expected<RegistrationOutcome> make_credential(const RegistrationOptions& options) {
  const BrokerBinding& binding = broker();
  const HRESULT refused =
      ceremony_precondition(reinterpret_cast<const void*>(binding.make_credential),
                            reinterpret_cast<const void*>(binding.free_credential_attestation));
  if (refused != S_OK) return failed_call_error(kRegistrationContext, BrokerFailure::without_error_info(refused));

  // Everything the broker reads stays here until the call has returned.
  const RegistrationTexts texts = registration_texts(options);
  const WEBAUTHN_RP_ENTITY_INFORMATION rp = rp_entity(texts);
  const WEBAUTHN_USER_ENTITY_INFORMATION user = user_entity(options, texts);
  std::vector<WEBAUTHN_COSE_CREDENTIAL_PARAMETER> parameter_entries = cose_parameter_entries(options.pubKeyCredParams);
  const WEBAUTHN_COSE_CREDENTIAL_PARAMETERS parameters = cose_parameters(parameter_entries);
  const WEBAUTHN_CLIENT_DATA client_data = client_data_of(options.clientDataJSON);
  std::vector<WEBAUTHN_CREDENTIAL> exclusion_entries = credential_entries(options.excludeCredentials);
  // Read anew for every request: the broker may be updated while we run.
  const WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS record_options =
      make_credential_options(options, credential_list(exclusion_entries), options_version(broker_api_version()));
  const HWND parent = choose_parent_window(options.windowHandle);

  WEBAUTHN_CREDENTIAL_ATTESTATION* returned = nullptr;
  const HRESULT hr =
      binding.make_credential(parent, &rp, &user, &parameters, &client_data, &record_options, &returned);
  // A broker may hand back a record even with a failure code; it is freed
  // on every path, and only after the error information has been taken.
  AttestationRecord record = take_broker_record(returned, binding.free_credential_attestation);
  if (FAILED(hr)) return failed_call_error(kRegistrationContext, BrokerFailure::capture(hr));
  if (!record) return webauthn_error(kRegistrationContext, kInvalidResultDetail);

  const WEBAUTHN_CREDENTIAL_ATTESTATION& attestation = *record.get();
  std::optional<OwnedBytes> raw_id = copy_record_bytes(attestation.cbCredentialId, attestation.pbCredentialId);
  if (!raw_id) return webauthn_error(kRegistrationContext, kInvalidResultDetail);
  std::optional<OwnedBytes> attestation_object =
      copy_record_bytes(attestation.cbAttestationObject, attestation.pbAttestationObject);
  if (!attestation_object) return webauthn_error(kRegistrationContext, kInvalidResultDetail);
  // Older records end before dwUsedTransport; 0 says that none is known.
  const DWORD transport =
      attestation.dwVersion >= kAttestationVersionWithUsedTransport ? attestation.dwUsedTransport : 0;
  record.reset();

  RegistrationOutcome outcome;
  outcome.rawId = std::move(*raw_id);
  outcome.attestationObject = std::move(*attestation_object);
  outcome.clientDataJSON = OwnedBytes(options.clientDataJSON.data(), options.clientDataJSON.size());
  outcome.transport = transport;
  return outcome;
}

}  // namespace zanwel::webauthn
