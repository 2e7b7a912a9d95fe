#include "tests/doubles/broker/broker_records.h"

#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "tests/doubles/broker/critical_section.h"

namespace broker_double {
namespace {

using broker_abi::WEBAUTHN_ASSERTION;
using broker_abi::WEBAUTHN_CREDENTIAL_ATTESTATION;

// Every allocation of one record: the record itself first, then its byte
// fields and texts. A block is never empty, so even a field of no bytes
// has a valid address.
struct IssuedRecord {
  RecordKind kind;
  int id;
  bool freed = false;
  std::vector<std::vector<BYTE>> blocks;

  BYTE* allocate(size_t size) {
    blocks.emplace_back(size ? size : 1, BYTE{0});
    return blocks.back().data();
  }

  void poison() {
    for (auto& block : blocks) std::memset(block.data(), 0xDD, block.size());
  }
};

CriticalSection registry_lock;
std::map<const void*, std::unique_ptr<IssuedRecord>> registry;
int last_id = 0;

void place_bytes(IssuedRecord& issued, const ScriptedBytes& bytes, DWORD& count, PBYTE& pointer) {
  count = bytes.count;
  if (bytes.null_pointer) {
    pointer = nullptr;
    return;
  }
  pointer = issued.allocate(bytes.bytes.size());
  if (!bytes.bytes.empty()) std::memcpy(pointer, bytes.bytes.data(), bytes.bytes.size());
}

PCWSTR place_text(IssuedRecord& issued, const std::wstring& text) {
  BYTE* block = issued.allocate((text.size() + 1) * sizeof(wchar_t));
  std::memcpy(block, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  return reinterpret_cast<PCWSTR>(block);
}

template <typename Record>
std::pair<Record*, std::unique_ptr<IssuedRecord>> start_record(RecordKind kind) {
  auto issued = std::make_unique<IssuedRecord>();
  issued->kind = kind;
  // operator new aligns to at least 16 bytes, more than the records need.
  auto* record = reinterpret_cast<Record*>(issued->allocate(sizeof(Record)));
  return {record, std::move(issued)};
}

int enter(const void* record, std::unique_ptr<IssuedRecord> issued) {
  Locked locked(registry_lock);
  issued->id = ++last_id;
  int id = issued->id;
  registry[record] = std::move(issued);
  return id;
}

}  // namespace

IssuedAttestation issue_attestation(const MakeCredentialScript& script) {
  auto [record, issued] = start_record<WEBAUTHN_CREDENTIAL_ATTESTATION>(RecordKind::Attestation);
  record->dwVersion = script.call.version;
  record->pwszFormatType = place_text(*issued, script.format);
  place_bytes(*issued, script.authenticator_data, record->cbAuthenticatorData, record->pbAuthenticatorData);
  place_bytes(*issued, script.attestation_object, record->cbAttestationObject, record->pbAttestationObject);
  place_bytes(*issued, script.credential_id, record->cbCredentialId, record->pbCredentialId);
  record->dwUsedTransport = script.call.transport;
  int id = enter(record, std::move(issued));
  return {record, id};
}

IssuedAssertion issue_assertion(const GetAssertionScript& script) {
  auto [record, issued] = start_record<WEBAUTHN_ASSERTION>(RecordKind::Assertion);
  record->dwVersion = script.call.version;
  place_bytes(*issued, script.authenticator_data, record->cbAuthenticatorData, record->pbAuthenticatorData);
  place_bytes(*issued, script.signature, record->cbSignature, record->pbSignature);
  record->Credential.dwVersion = broker_abi::kCredentialVersion;
  place_bytes(*issued, script.credential_id, record->Credential.cbId, record->Credential.pbId);
  record->Credential.pwszCredentialType = place_text(*issued, script.credential_type);
  place_bytes(*issued, script.user_id, record->cbUserId, record->pbUserId);
  record->dwUsedTransport = script.call.transport;
  int id = enter(record, std::move(issued));
  return {record, id};
}

FreeOutcome release_record(const void* record, RecordKind kind) {
  if (!record) return {0, "null"};
  Locked locked(registry_lock);
  auto it = registry.find(record);
  if (it == registry.end()) return {0, "unknown"};
  IssuedRecord& issued = *it->second;
  if (issued.kind != kind) return {issued.id, "wrong-kind"};
  if (issued.freed) return {issued.id, "freed"};
  issued.freed = true;
  issued.poison();
  return {issued.id, "live"};
}

}  // namespace broker_double
