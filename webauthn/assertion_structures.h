// The broker inputs of an authentication, filled from its options.
#pragma once

#include <windows.h>

#include "webauthn/broker_abi.h"
#include "webauthn/ceremony_options.h"

namespace zanwel::webauthn {

// Every field of the version-7 layout, whatever `version` says: the broker
// reads only as far as the version it is given.
broker_abi::WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS get_assertion_options(
    const AssertionOptions& options, const broker_abi::WEBAUTHN_CREDENTIALS& allowed, DWORD version);

}  // namespace zanwel::webauthn
