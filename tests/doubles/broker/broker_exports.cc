// The six functions of the broker double. Which of them a variant exports
// is decided by its .def file alone; the code is the same in every variant.
//
// Each call reads the scenario anew, logs what it was given, waits the
// scripted delay, and answers as scripted. Inputs are logged before the
// delay, while the caller is bound to keep them valid.
#include <windows.h>

#include <oleauto.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/doubles/broker/broker_records.h"
#include "tests/doubles/broker/broker_scenario.h"
#include "tests/doubles/broker/call_log.h"
#include "tests/doubles/broker/critical_section.h"
#include "tests/doubles/shared/json_text.h"
#include "tests/doubles/broker/request_json.h"
#include "tests/doubles/broker/scripted_error_info.h"
#include "webauthn/broker_abi.h"

using namespace broker_abi;
using test_doubles::json::Member;
namespace json = test_doubles::json;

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

// A call of an export that reads the scenario: the scenario as the call
// found it, and its log record so far.
struct Call {
  broker_double::Scenario scenario;
  std::vector<Member> log;
};

Call begin_call(const char* function) {
  std::uint64_t start = broker_double::monotonic_microseconds();
  Call call{broker_double::load_scenario(), {}};
  call.log = {
      {"function", json::ascii_string(function)},
      {"thread", json::unsigned_number(GetCurrentThreadId())},
      {"startUs", json::unsigned_number(start)},
      {"scenario", call.scenario.path.empty() ? json::null() : json::wide_string(call.scenario.path)},
  };
  if (!call.scenario.problems.empty()) {
    std::vector<std::string> problems;
    for (const std::string& problem : call.scenario.problems) problems.push_back(json::ascii_string(problem));
    call.log.push_back({"scenarioErrors", json::array(problems)});
  }
  return call;
}

Call begin_ceremony(const char* function, HWND window) {
  Call call = begin_call(function);
  call.log.push_back({"hWnd", broker_double::describe_window(window)});
  return call;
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
  // As any call may: a real free runs code of its own on the caller's
  // thread, which can leave the thread's error information cleared. An
  // object that the caller had not taken before the free is gone here.
  SetErrorInfo(0, nullptr);
  std::vector<Member> members{
      {"function", json::ascii_string(function)},
      {"thread", json::unsigned_number(GetCurrentThreadId())},
      {"startUs", json::unsigned_number(start)},
      {"pointer", json::pointer(record)},
      {"record", id_or_null(outcome.id)},
      {"state", json::ascii_string(outcome.state)},
  };
  finish_log(members);
}

}  // namespace

extern "C" {

DWORD WINAPI WebAuthNGetApiVersionNumber() {
  Call call = begin_call(kGetApiVersionNumberName);
  DWORD version = next_api_version(call.scenario);
  call.log.push_back({"result", json::unsigned_number(version)});
  finish_log(call.log);
  return version;
}

HRESULT WINAPI WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable(BOOL* available) {
  Call call = begin_call(kIsUserVerifyingPlatformAuthenticatorAvailableName);
  const broker_double::PlatformScript& platform = call.scenario.platform;
  call.log.push_back({"pbIsUserVerifyingPlatformAuthenticatorAvailable", json::pointer(available)});
  if (available) *available = platform.available;
  call.log.push_back({"hr", hresult(platform.hr)});
  call.log.push_back({"available", json::number(platform.available)});
  finish_log(call.log);
  return platform.hr;
}

HRESULT WINAPI WebAuthNAuthenticatorMakeCredential(HWND hWnd, const WEBAUTHN_RP_ENTITY_INFORMATION* rp,
                                                   const WEBAUTHN_USER_ENTITY_INFORMATION* user,
                                                   const WEBAUTHN_COSE_CREDENTIAL_PARAMETERS* parameters,
                                                   const WEBAUTHN_CLIENT_DATA* client_data,
                                                   const WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS* options,
                                                   WEBAUTHN_CREDENTIAL_ATTESTATION** attestation) {
  Call call = begin_ceremony(kAuthenticatorMakeCredentialName, hWnd);
  call.log.push_back({"rp", broker_double::describe(rp)});
  call.log.push_back({"user", broker_double::describe(user)});
  call.log.push_back({"pubKeyCredParams", broker_double::describe(parameters)});
  call.log.push_back({"clientData", broker_double::describe(client_data)});
  call.log.push_back({"options", broker_double::describe(options)});
  const broker_double::MakeCredentialScript& make = call.scenario.make;
  return finish_ceremony(make.call, attestation, [&] { return broker_double::issue_attestation(make); }, call.log);
}

HRESULT WINAPI WebAuthNAuthenticatorGetAssertion(HWND hWnd, PCWSTR rp_id, const WEBAUTHN_CLIENT_DATA* client_data,
                                                 const WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS* options,
                                                 WEBAUTHN_ASSERTION** assertion) {
  Call call = begin_ceremony(kAuthenticatorGetAssertionName, hWnd);
  call.log.push_back({"rpId", json::wide_string(rp_id)});
  call.log.push_back({"clientData", broker_double::describe(client_data)});
  call.log.push_back({"options", broker_double::describe(options)});
  const broker_double::GetAssertionScript& get = call.scenario.get;
  return finish_ceremony(get.call, assertion, [&] { return broker_double::issue_assertion(get); }, call.log);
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
