// The broker structures that both ceremonies build alike, and the copying
// out of the records that the broker hands back. Every pointer in an input
// points into the options record, into the array that the caller keeps for
// the call, or to a constant; nothing is copied again.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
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

// The fields that the make-credential and get-assertion options share, by
// the same names: version, timeout, credential list, attachment and user
// verification from the caller, the rest left off. Each ceremony fills
// its own fields after these.
template <typename Record, typename Options>
void fill_shared_options(Record& record, const Options& options, const broker_abi::WEBAUTHN_CREDENTIALS& credentials,
                         DWORD version) {
  record.dwVersion = version;
  record.dwTimeoutMilliseconds = options.timeout;
  record.CredentialList = credentials;
  record.Extensions.cExtensions = 0;
  record.Extensions.pExtensions = nullptr;
  record.dwAuthenticatorAttachment = options.authenticatorAttachment;
  record.dwUserVerificationRequirement = options.userVerification;
  record.dwFlags = 0;
  record.pCancellationId = nullptr;
  record.bBrowserInPrivateMode = FALSE;
  record.pLinkedDevice = nullptr;
  record.cbJsonExt = 0;
  record.pbJsonExt = nullptr;
}

// A copy of one byte field of a record: empty for a count of 0, whatever
// the pointer holds; none for a non-zero count with a null pointer, which
// the ceremonies report as an invalid result.
std::optional<OwnedBytes> copy_record_bytes(DWORD count, const BYTE* bytes);

}  // namespace zanwel::webauthn
