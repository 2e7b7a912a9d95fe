#include "webauthn/broker_structures.h"

#include <cstdint>

namespace zanwel::webauthn {
namespace {

// The broker takes its input bytes through non-const pointers but only
// reads them.
PBYTE input_bytes(const OwnedBytes& bytes) { return const_cast<PBYTE>(bytes.data()); }

}  // namespace

DWORD broker_count(size_t count) { return static_cast<DWORD>(count); }

DWORD options_version(DWORD api_version) {
  return api_version < broker_abi::kMaxOptionsVersion ? api_version : broker_abi::kMaxOptionsVersion;
}

broker_abi::WEBAUTHN_CLIENT_DATA client_data_of(const OwnedBytes& client_data_json) {
  broker_abi::WEBAUTHN_CLIENT_DATA client_data{};
  client_data.dwVersion = broker_abi::kClientDataVersion;
  client_data.cbClientDataJSON = broker_count(client_data_json.size());
  client_data.pbClientDataJSON = input_bytes(client_data_json);
  client_data.pwszHashAlgId = broker_abi::kHashAlgorithmSha256;
  return client_data;
}

std::vector<broker_abi::WEBAUTHN_CREDENTIAL> credential_entries(const std::vector<CredentialDescriptor>& descriptors) {
  std::vector<broker_abi::WEBAUTHN_CREDENTIAL> entries;
  entries.reserve(descriptors.size());
  for (const CredentialDescriptor& descriptor : descriptors) {
    broker_abi::WEBAUTHN_CREDENTIAL entry{};
    entry.dwVersion = broker_abi::kCredentialVersion;
    entry.cbId = broker_count(descriptor.id.size());
    entry.pbId = input_bytes(descriptor.id);
    entry.pwszCredentialType = broker_abi::kCredentialTypePublicKey;
    entries.push_back(entry);
  }
  return entries;
}

broker_abi::WEBAUTHN_CREDENTIALS credential_list(std::vector<broker_abi::WEBAUTHN_CREDENTIAL>& entries) {
  broker_abi::WEBAUTHN_CREDENTIALS list{};
  list.cCredentials = broker_count(entries.size());
  list.pCredentials = entries.empty() ? nullptr : entries.data();
  return list;
}

std::optional<OwnedBytes> copy_record_bytes(DWORD count, const BYTE* bytes) {
  if (count == 0) return OwnedBytes();
  if (bytes == nullptr) return std::nullopt;
  return OwnedBytes(bytes, count);
}

}  // namespace zanwel::webauthn
