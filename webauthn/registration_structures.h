// The broker inputs of a registration, filled from its options, and its
// outcome, copied out of the attestation record.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "webauthn/broker_abi.h"
#include "webauthn/ceremony_options.h"
#include "webauthn/ceremony_outcomes.h"

namespace zanwel::webauthn {

// The texts of the two entities as NUL-terminated UTF-16; they must outlive
// the entities that point into them.
struct RegistrationTexts {
  std::wstring rpId;
  std::wstring rpName;
  std::wstring userName;
  std::wstring userDisplayName;
};

RegistrationTexts registration_texts(const RegistrationOptions& options);

broker_abi::WEBAUTHN_RP_ENTITY_INFORMATION rp_entity(const RegistrationTexts& texts);

broker_abi::WEBAUTHN_USER_ENTITY_INFORMATION user_entity(const RegistrationOptions& options,
                                                         const RegistrationTexts& texts);

// One "public-key" parameter per algorithm number, in the given order.
std::vector<broker_abi::WEBAUTHN_COSE_CREDENTIAL_PARAMETER> cose_parameter_entries(
    const std::vector<int32_t>& algorithms);

// The parameters over the entries, which must outlive them.
broker_abi::WEBAUTHN_COSE_CREDENTIAL_PARAMETERS cose_parameters(
    std::vector<broker_abi::WEBAUTHN_COSE_CREDENTIAL_PARAMETER>& entries);

// Every field of the version-7 layout, whatever `version` says: the broker
// reads only as far as the version it is given.
broker_abi::WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS make_credential_options(
    const RegistrationOptions& options, const broker_abi::WEBAUTHN_CREDENTIALS& exclusions, DWORD version);

// The record's bytes and transport, with the client data from the options;
// none when a byte field has a count but no bytes.
std::optional<RegistrationOutcome> registration_outcome(const broker_abi::WEBAUTHN_CREDENTIAL_ATTESTATION& attestation,
                                                        const RegistrationOptions& options);

}  // namespace zanwel::webauthn
