// Ownership of a record that the broker hands back. The broker allocates
// it and only the broker's own free function may release it; an owner
// takes it the moment the call returns, before its result is looked at,
// so every path releases it exactly once.
#pragma once

#include <windows.h>

#include <optional>

#include "common/live_objects.h"
#include "common/owned_bytes.h"
#include "webauthn/broker_abi.h"

namespace zanwel::webauthn {

template <typename Record, typename FreeFunction>
class BrokerRecord {
 public:
  BrokerRecord(Record* record, FreeFunction free_function) : record_(record), free_(free_function) {
    if (record_ != nullptr) counted_.emplace();
  }
  BrokerRecord(const BrokerRecord&) = delete;
  BrokerRecord& operator=(const BrokerRecord&) = delete;
  ~BrokerRecord() { release(); }

  const Record* get() const { return record_; }
  explicit operator bool() const { return record_ != nullptr; }

  // Hands the record back to the broker now; later calls do nothing.
  void release() {
    Record* record = record_;
    record_ = nullptr;
    // The ceremonies refuse to run without their free function, so it is
    // always there for a record; should it not be, leaking the record
    // beats calling through a null pointer.
    if (record != nullptr && free_ != nullptr) free_(record);
    counted_.reset();
  }

 private:
  Record* record_;
  FreeFunction free_;
  // Counted while a record is held, for the test variant's accounting.
  std::optional<testing::LiveObject<testing::LiveKind::BrokerRecord>> counted_;
};

using AttestationRecord =
    BrokerRecord<broker_abi::WEBAUTHN_CREDENTIAL_ATTESTATION, broker_abi::PFN_WebAuthNFreeCredentialAttestation>;
using AssertionRecord = BrokerRecord<broker_abi::WEBAUTHN_ASSERTION, broker_abi::PFN_WebAuthNFreeAssertion>;

// A copy of one byte field of a record: empty for a count of 0, whatever
// the pointer holds; none for a non-zero count with a null pointer, which
// the ceremonies report as an invalid result.
inline std::optional<OwnedBytes> copy_record_bytes(DWORD count, const BYTE* bytes) {
  if (count == 0) return OwnedBytes();
  if (bytes == nullptr) return std::nullopt;
  return OwnedBytes(bytes, count);
}

}  // namespace zanwel::webauthn
