// The two ceremonies, run on a worker-pool thread.
#pragma once

#include "common/expected.h"
#include "webauthn/ceremony_options.h"
#include "webauthn/ceremony_outcomes.h"

namespace zanwel::webauthn {

// Registration through WebAuthNAuthenticatorMakeCredential. Errors carry
// GenericFailure and the context "WebAuthn registration failed".
Expected<RegistrationOutcome> make_credential(const RegistrationOptions& options);

// Authentication through WebAuthNAuthenticatorGetAssertion. Errors carry
// GenericFailure and the context "WebAuthn authentication failed".
Expected<AssertionOutcome> get_assertion(const AssertionOptions& options);

}  // namespace zanwel::webauthn
