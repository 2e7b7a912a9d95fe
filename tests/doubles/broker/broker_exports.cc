// The six functions of the broker double. Which of them a variant exports
// is decided by its .def file alone; the code is the same in every variant.
//
// Each call reads the scenario anew, logs what it was given, waits the
// scripted delay, and answers as scripted. Inputs are logged before the
// delay, while the caller is bound to keep them valid.
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/doubles/broker/broker_records.h"
#include "tests/doubles/broker/broker_scenario.h"
#include "tests/doubles/broker/call_log.h"
#include "tests/doubles/broker/critical_section.h"
#include "tests/doubles/broker/json_text.h"
#include "tests/doubles/broker/request_json.h"
#include "tests/doubles/broker/scripted_error_info.h"
#include "webauthn/broker_abi.h"

using namespace broker_abi;
using broker_double::json::Member;
namespace json = broker_double::json;

namespace {

// The position in a `version=a,b,c` sequence, kept for as long as the test
// keeps the same scenario file and the same sequence in it.
struct VersionSequence {
  std::wstring path;
  std::string text;
  size_t next = 0;
};
broker_double::CriticalSection version_lock;
VersionSequence version_sequence;

DWORD next_api_version(const broker_double::Scenario& scenario) {
  broker_double::Locked locked(version_lock);
  if (version_sequence.path != scenario.path || version_sequence.text != scenario.version_text) {
    version_sequence = {scenario.path, scenario.version_text, 0};
  }
  size_t index = version_sequence.next < scenario.versions.size() ? version_sequence.next : scenario.versions.size() - 1;
  if (version_sequence.next < scenario.versions.size()) ++version_sequence.next;
  return scenario.versions[index];
}

std::vector<Member> call_members(const char* function, const broker_double::Scenario& scenario, std::uint64_t start) {
  std::vector<Member> members{
      {"function", json::utf8_string(function)},
      {"thread", json::unsigned_number(GetCurrentThreadId())},
      {"startUs", json::unsigned_number(start)},
      {"scenario", scenario.path.empty() ? json::null() : json::wide_string(scenario.path)},
  };
  if (!scenario.problems.empty()) {
    std::vector<std::string> problems;
    for (const std::string& problem : scenario.problems) problems.push_back(json::utf8_string(problem));
    members.push_back({"scenarioErrors", json::array(problems)});
  }
  return members;
}

void finish_log(std::vector<Member>& members) {
  members.push_back({"endUs", json::unsigned_number(broker_double::monotonic_microseconds())});
  broker_double::append_log_record(json::object(members));
}

std::string hresult(HRESULT hr) { return json::unsigned_number(static_cast<DWORD>(hr)); }
std::string id_or_null(int id) { return id ? json::number(id) : json::null(); }

bool hands_back_record(const broker_double::CeremonyScript& call) {
  switch (call.record) {
    case broker_double::RecordChoice::Null: return false;
    case broker_double::RecordChoice::Present: return true;
    case broker_double::RecordChoice::Auto: break;
  }
  return SUCCEEDED(call.hr);
}

template <typename Issue, typename Record>
HRESULT finish_ceremony(const broker_double::CeremonyScript& call, Record** result, Issue issue,
                        std::vector<Member>& log) {
  if (call.delay_ms) Sleep(call.delay_ms);
  HRESULT hr = call.hr;
  int record_id = 0;
  if (!result) {
    hr = E_INVALIDARG;
  } else {
    *result = nullptr;
    if (hands_back_record(call)) {
      auto issued = issue();
      *result = issued.record;
      record_id = issued.id;
    }
  }
  // Last, so that nothing else on this thread can replace the object
  // before the caller looks for it.
  int error_info_id = broker_double::set_scripted_error_info(call.error, hr);
  log.push_back({"hr", hresult(hr)});
  log.push_back({"record", id_or_null(record_id)});
  log.push_back({"errorInfo", id_or_null(error_info_id)});
  finish_log(log);
  return hr;
}

void log_free(const char* function, const void* record, broker_double::RecordKind kind) {
  std::uint64_t start = broker_double::monotonic_microseconds();
  broker_double::FreeOutcome outcome = broker_double::release_record(record, kind);
  std::vector<Member> members{
      {"function", json::utf8_string(function)},
      {"thread", json::unsigned_number(GetCurrentThreadId())},
      {"startUs", json::unsigned_number(start)},
      {"pointer", json::pointer(record)},
      {"record", id_or_null(outcome.id)},
      {"state", json::utf8_string(outcome.state)},
  };
  finish_log(members);
}

}  // namespace

extern "C" {

DWORD WINAPI WebAuthNGetApiVersionNumber() {
  std::uint64_t start = broker_double::monotonic_microseconds();
  broker_double::Scenario scenario = broker_double::load_scenario();
  DWORD version = next_api_version(scenario);
  std::vector<Member> log = call_members(kGetApiVersionNumberName, scenario, start);
  log.push_back({"result", json::unsigned_number(version)});
  finish_log(log);
  return version;
}

HRESULT WINAPI WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable(BOOL* available) {
  std::uint64_t start = broker_double::monotonic_microseconds();
  broker_double::Scenario scenario = broker_double::load_scenario();
  std::vector<Member> log = call_members(kIsUserVerifyingPlatformAuthenticatorAvailableName, scenario, start);
  log.push_back({"pbIsUserVerifyingPlatformAuthenticatorAvailable", json::pointer(available)});
  if (available) *available = scenario.platform.available;
  log.push_back({"hr", hresult(scenario.platform.hr)});
  log.push_back({"available", json::number(scenario.platform.available)});
  finish_log(log);
  return scenario.platform.hr;
}

HRESULT WINAPI WebAuthNAuthenticatorMakeCredential(HWND hWnd, const WEBAUTHN_RP_ENTITY_INFORMATION* rp,
                                                   const WEBAUTHN_USER_ENTITY_INFORMATION* user,
                                                   const WEBAUTHN_COSE_CREDENTIAL_PARAMETERS* parameters,
                                                   const WEBAUTHN_CLIENT_DATA* client_data,
                                                   const WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS* options,
                                                   WEBAUTHN_CREDENTIAL_ATTESTATION** attestation) {
  std::uint64_t start = broker_double::monotonic_microseconds();
  broker_double::Scenario scenario = broker_double::load_scenario();
  std::vector<Member> log = call_members(kAuthenticatorMakeCredentialName, scenario, start);
  log.push_back({"hWnd", broker_double::describe_window(hWnd)});
  log.push_back({"rp", broker_double::describe(rp)});
  log.push_back({"user", broker_double::describe(user)});
  log.push_back({"pubKeyCredParams", broker_double::describe(parameters)});
  log.push_back({"clientData", broker_double::describe(client_data)});
  log.push_back({"options", broker_double::describe(options)});
  return finish_ceremony(
      scenario.make.call, attestation, [&] { return broker_double::issue_attestation(scenario.make); }, log);
}

HRESULT WINAPI WebAuthNAuthenticatorGetAssertion(HWND hWnd, PCWSTR rp_id, const WEBAUTHN_CLIENT_DATA* client_data,
                                                 const WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS* options,
                                                 WEBAUTHN_ASSERTION** assertion) {
  std::uint64_t start = broker_double::monotonic_microseconds();
  broker_double::Scenario scenario = broker_double::load_scenario();
  std::vector<Member> log = call_members(kAuthenticatorGetAssertionName, scenario, start);
  log.push_back({"hWnd", broker_double::describe_window(hWnd)});
  log.push_back({"rpId", json::wide_string(rp_id)});
  log.push_back({"clientData", broker_double::describe(client_data)});
  log.push_back({"options", broker_double::describe(options)});
  return finish_ceremony(
      scenario.get.call, assertion, [&] { return broker_double::issue_assertion(scenario.get); }, log);
}

void WINAPI WebAuthNFreeCredentialAttestation(WEBAUTHN_CREDENTIAL_ATTESTATION* attestation) {
  log_free(kFreeCredentialAttestationName, attestation, broker_double::RecordKind::Attestation);
}

void WINAPI WebAuthNFreeAssertion(WEBAUTHN_ASSERTION* assertion) {
  log_free(kFreeAssertionName, assertion, broker_double::RecordKind::Assertion);
}

}  // extern "C"

// The double must be callable through the very pointer types the module uses.
static_assert(std::is_same_v<decltype(&WebAuthNGetApiVersionNumber), PFN_WebAuthNGetApiVersionNumber>);
static_assert(std::is_same_v<decltype(&WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable),
                             PFN_WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable>);
static_assert(std::is_same_v<decltype(&WebAuthNAuthenticatorMakeCredential), PFN_WebAuthNAuthenticatorMakeCredential>);
static_assert(std::is_same_v<decltype(&WebAuthNAuthenticatorGetAssertion), PFN_WebAuthNAuthenticatorGetAssertion>);
static_assert(std::is_same_v<decltype(&WebAuthNFreeCredentialAttestation), PFN_WebAuthNFreeCredentialAttestation>);
static_assert(std::is_same_v<decltype(&WebAuthNFreeAssertion), PFN_WebAuthNFreeAssertion>);
