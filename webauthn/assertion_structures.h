// The broker inputs of an authentication, filled from its options, and
// its outcome, copied out of the assertion record.
#pragma once

#include <windows.h>

#include <optional>

#include "webauthn/broker_abi.h"
#include "webauthn/ceremony_options.h"
#include "webauthn/ceremony_outcomes.h"

namespace zanwel::webauthn {

// Every field of the version-7 layout, whatever `version` says: the broker
// reads only as far as the version it is given.
broker_abi::WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS get_assertion_options(
    const AssertionOptions& options, const broker_abi::WEBAUTHN_CREDENTIALS& allowed, DWORD version);

// The record's bytes and transport, with the client data from the options;
// none when a byte field has a count but no bytes. A record too old to
// name its transport is credited with the attachment that was asked for.
std::optional<AssertionOutcome> assertion_outcome(const broker_abi::WEBAUTHN_ASSERTION& assertion,
                                                  const AssertionOptions& options);

}  // namespace zanwel::webauthn
