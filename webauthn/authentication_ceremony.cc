// get_assertion: one authentication through the broker, on a pool thread.
#include <string>
#include <vector>

#include "common/wide_string.h"
#include "webauthn/assertion_structures.h"
#include "webauthn/broker_binding.h"
#include "webauthn/broker_failure.h"
#include "webauthn/broker_structures.h"
#include "webauthn/ceremonies.h"
#include "webauthn/ceremony_steps.h"
#include "webauthn/parent_window.h"

namespace zanwel::webauthn {

using namespace broker_abi;

Expected<AssertionOutcome> get_assertion(const AssertionOptions& options) {
  const BrokerBinding& binding = broker();
  Expected<void> ready = ceremony_precondition(kAuthenticationContext, binding.get_assertion, binding.free_assertion);
  if (!ready) return ready.take_error();

  // Everything the broker reads stays here until the call has returned.
  const std::wstring rp_id = to_wide(options.rpId);
  const WEBAUTHN_CLIENT_DATA client_data = client_data_of(options.clientDataJSON);
  std::vector<WEBAUTHN_CREDENTIAL> allow_entries = credential_entries(options.allowCredentials);
  // Read anew for every request: the broker may be updated while we run.
  const WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS record_options =
      get_assertion_options(options, credential_list(allow_entries), options_version(broker_api_version()));
  const HWND parent = choose_parent_window(options.windowHandle);

  return call_broker(
      kAuthenticationContext, binding.free_assertion,
      [&](WEBAUTHN_ASSERTION** returned) {
        return binding.get_assertion(parent, rp_id.c_str(), &client_data, &record_options, returned);
      },
      [&](const WEBAUTHN_ASSERTION& assertion) { return assertion_outcome(assertion, options); });
}

}  // namespace zanwel::webauthn
