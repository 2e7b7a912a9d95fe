// The broker input structures that both ceremonies build alike. Every
// pointer in them points into the options record, into the array that the
// caller keeps for the call, or to a constant; nothing is copied again.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "common/owned_bytes.h"
#include "webauthn/broker_abi.h"
#include "webauthn/ceremony_options.h"

namespace zanwel::webauthn {

// The broker's 32-bit count of a size. The option decoders refuse every
// byte option and list that would not fit, so nothing is cut short here.
DWORD broker_count(size_t count);

// dwVersion of an options record: the broker's API version, capped at the
// newest layout that we fill. The API version is the structure version;
// there is no table between the two.
DWORD options_version(DWORD api_version);

// The client data; the broker hashes it with SHA-256 itself.
broker_abi::WEBAUTHN_CLIENT_DATA client_data_of(const OwnedBytes& client_data_json);

// One WEBAUTHN_CREDENTIAL per descriptor, in order, carrying only the id:
// transports are the caller's hint to the authenticator, which the broker
// takes only through the separate list that we never build.
std::vector<broker_abi::WEBAUTHN_CREDENTIAL> credential_entries(const std::vector<CredentialDescriptor>& descriptors);

// The list over the entries, which must outlive it; no entries give a
// count of 0 and a null pointer.
broker_abi::WEBAUTHN_CREDENTIALS credential_list(std::vector<broker_abi::WEBAUTHN_CREDENTIAL>& entries);

}  // namespace zanwel::webauthn
