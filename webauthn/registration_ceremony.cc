// make_credential: one registration through the broker, on a pool thread.
#include <vector>

#include "webauthn/broker_binding.h"
#include "webauthn/broker_failure.h"
#include "webauthn/broker_structures.h"
#include "webauthn/ceremonies.h"
#include "webauthn/ceremony_steps.h"
#include "webauthn/parent_window.h"
#include "webauthn/registration_structures.h"

namespace zanwel::webauthn {

using namespace broker_abi;

Expected<RegistrationOutcome> make_credential(const RegistrationOptions& options) {
  const BrokerBinding& binding = broker();
  Expected<void> ready =
      ceremony_precondition(kRegistrationContext, binding.make_credential, binding.free_credential_attestation);
  if (!ready) return ready.take_error();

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

  return call_broker(
      kRegistrationContext, binding.free_credential_attestation,
      [&](WEBAUTHN_CREDENTIAL_ATTESTATION** returned) {
        return binding.make_credential(parent, &rp, &user, &parameters, &client_data, &record_options, returned);
      },
      [&](const WEBAUTHN_CREDENTIAL_ATTESTATION& attestation) { return registration_outcome(attestation, options); });
}

}  // namespace zanwel::webauthn
