// What a test scripts for each broker function, decoded from the scenario
// file. Every key has a default, so an absent or empty scenario gives a
// broker that answers every call with success and small fixed records.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/doubles/broker/scenario_file.h"

namespace broker_double {

// Whether a ceremony hands back a record: `auto` gives one exactly when its
// HRESULT is a success, `null` never does (S_OK with a null record),
// `present` always does (a failure with a record the caller must still free).
enum class RecordChoice { Auto, Null, Present };

enum class ErrorInfoKind { None, Info, Restricted };

struct ErrorInfoScript {
  ErrorInfoKind kind = ErrorInfoKind::None;
  std::optional<std::wstring> description;             // absent: a null BSTR
  std::optional<std::wstring> restricted_description;  // absent: a null BSTR
  std::optional<std::wstring> capability_sid;          // absent: a null BSTR
};

struct CeremonyScript {
  HRESULT hr = S_OK;
  DWORD delay_ms = 0;
  RecordChoice record = RecordChoice::Auto;
  DWORD version = 0;
  DWORD transport = 0;
  ErrorInfoScript error;
};

struct MakeCredentialScript {
  CeremonyScript call;
  std::wstring format;
  ScriptedBytes authenticator_data;
  ScriptedBytes attestation_object;
  ScriptedBytes credential_id;
};

struct GetAssertionScript {
  CeremonyScript call;
  ScriptedBytes authenticator_data;
  ScriptedBytes signature;
  ScriptedBytes credential_id;
  std::wstring credential_type;
  ScriptedBytes user_id;
};

struct PlatformScript {
  HRESULT hr = S_OK;
  BOOL available = TRUE;
};

struct Scenario {
  std::wstring path;  // empty when none was read
  std::string version_text;
  std::vector<DWORD> versions;
  PlatformScript platform;
  MakeCredentialScript make;
  GetAssertionScript get;
  // Unknown keys and values that do not decode; the key's default is used
  // and the problem goes into the call's log record.
  std::vector<std::string> problems;
};

Scenario load_scenario();

}  // namespace broker_double
