// The records the double hands out, and their fate.
//
// Each record gets an id that the log of the returning call names, so a
// test can match every record to its free call. Freed records are filled
// with 0xDD and kept, never returned to the heap: a double free or a late
// read then meets the same poisoned memory instead of some later record
// that happens to reuse the address.
#pragma once

#include "tests/doubles/broker/broker_scenario.h"
#include "webauthn/broker_abi.h"

namespace broker_double {

struct IssuedAttestation {
  broker_abi::WEBAUTHN_CREDENTIAL_ATTESTATION* record;
  int id;
};
struct IssuedAssertion {
  broker_abi::WEBAUTHN_ASSERTION* record;
  int id;
};

// The record is always allocated at its full declared size and every
// scripted field is written whatever its dwVersion says, so a test can
// check that a reader stops at the version's fields.
IssuedAttestation issue_attestation(const MakeCredentialScript& script);
IssuedAssertion issue_assertion(const GetAssertionScript& script);

enum class RecordKind { Attestation, Assertion };

struct FreeOutcome {
  int id;             // 0 when the pointer is not a record of ours
  const char* state;  // "live", "freed" (a double free), "wrong-kind", "unknown", "null"
};

// Frees the record behind the pointer when it is a live one of that kind;
// in every other case touches nothing.
FreeOutcome release_record(const void* record, RecordKind kind);

}  // namespace broker_double
