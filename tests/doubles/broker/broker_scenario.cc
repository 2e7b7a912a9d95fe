#include "tests/doubles/broker/broker_scenario.h"

#include <initializer_list>
#include <set>
#include <utility>

namespace broker_double {
namespace {

constexpr const wchar_t kScenarioVariable[] = L"ZANWEL_BROKER_SCENARIO";

// Defaults: a 16-byte credential id, a "none" attestation object with empty
// authenticator data, 37 bytes of authenticator data (hash, flags UP|UV,
// counter 1), a DER signature, a 4-byte user handle.
constexpr const char kDefaultCredentialId[] = "0102030405060708090a0b0c0d0e0f10";
constexpr const char kDefaultAttestationObject[] = "a363666d74646e6f6e656761747453746d74a068617574684461746140";
constexpr const char kDefaultAuthenticatorData[] =
    "1111111111111111111111111111111111111111111111111111111111111111" "05" "00000001";
constexpr const char kDefaultSignature[] = "3006020101020101";
constexpr const char kDefaultUserId[] = "75736572";

// Reads typed values key by key and remembers which keys it was asked
// for, so that a key nobody asks for is reported as a typo.
class ScenarioReader {
 public:
  explicit ScenarioReader(const ScenarioFile& file, std::vector<std::string>& problems)
      : file_(file), problems_(problems) {}

  DWORD number(const std::string& key, DWORD fallback) {
    const std::string* value = find(key);
    if (!value) return fallback;
    std::optional<DWORD> decoded = decode_number(*value);
    if (decoded) return *decoded;
    bad(key, "a number");
    return fallback;
  }

  std::vector<DWORD> number_list(const std::string& key, std::string& raw, std::vector<DWORD> fallback) {
    const std::string* value = find(key);
    if (!value) return fallback;
    std::optional<std::vector<DWORD>> decoded = decode_number_list(*value);
    if (!decoded) {
      bad(key, "numbers separated by commas");
      return fallback;
    }
    raw = *value;
    return *decoded;
  }

  std::optional<std::wstring> optional_text(const std::string& key) {
    const std::string* value = find(key);
    if (!value) return std::nullopt;
    std::optional<std::wstring> decoded = decode_text(*value);
    if (!decoded) bad(key, "UTF-8 text with \\uXXXX escapes");
    return decoded;
  }

  std::wstring text(const std::string& key, const wchar_t* fallback) {
    return optional_text(key).value_or(fallback);
  }

  ScriptedBytes bytes(const std::string& key, const char* fallback_hex) {
    const std::string* value = find(key);
    if (value) {
      if (std::optional<ScriptedBytes> decoded = decode_bytes(*value)) return *decoded;
      bad(key, "hex, null or null:N");
    }
    return *decode_bytes(fallback_hex);
  }

  template <typename Enum>
  Enum choice(const std::string& key, std::initializer_list<std::pair<const char*, Enum>> names, Enum fallback) {
    const std::string* value = find(key);
    if (!value) return fallback;
    for (const auto& name : names)
      if (*value == name.first) return name.second;
    std::string allowed;
    for (const auto& name : names) allowed += (allowed.empty() ? "" : "|") + std::string(name.first);
    bad(key, allowed.c_str());
    return fallback;
  }

  void report_unknown_keys() {
    for (const auto& entry : file_.values)
      if (!asked_.count(entry.first)) problems_.push_back("unknown key " + entry.first);
  }

 private:
  const std::string* find(const std::string& key) {
    asked_.insert(key);
    auto it = file_.values.find(key);
    return it == file_.values.end() ? nullptr : &it->second;
  }

  void bad(const std::string& key, const char* expected) {
    problems_.push_back("key " + key + " wants " + expected + ", got \"" + file_.values.at(key) + "\"");
  }

  const ScenarioFile& file_;
  std::vector<std::string>& problems_;
  std::set<std::string> asked_;
};

CeremonyScript read_ceremony(ScenarioReader& reader, const std::string& prefix, DWORD default_version) {
  CeremonyScript call;
  call.hr = static_cast<HRESULT>(reader.number(prefix + "hr", S_OK));
  call.delay_ms = reader.number(prefix + "delay", 0);
  call.record = reader.choice(prefix + "record",
                              {{"auto", RecordChoice::Auto}, {"null", RecordChoice::Null},
                               {"present", RecordChoice::Present}},
                              RecordChoice::Auto);
  call.version = reader.number(prefix + "version", default_version);
  call.transport = reader.number(prefix + "transport", 0x1);
  call.error.kind = reader.choice(prefix + "error",
                                  {{"none", ErrorInfoKind::None}, {"info", ErrorInfoKind::Info},
                                   {"restricted", ErrorInfoKind::Restricted}},
                                  ErrorInfoKind::None);
  call.error.description = reader.optional_text(prefix + "error.description");
  call.error.restricted_description = reader.optional_text(prefix + "error.restrictedDescription");
  call.error.capability_sid = reader.optional_text(prefix + "error.capabilitySid");
  return call;
}

}  // namespace

Scenario load_scenario() {
  ScenarioFile file = read_scenario_file(kScenarioVariable);
  Scenario scenario;
  scenario.path = file.path;
  scenario.problems = file.problems;
  ScenarioReader reader(file, scenario.problems);

  scenario.version_text = "4";
  scenario.versions = reader.number_list("version", scenario.version_text, {4});

  scenario.platform.hr = static_cast<HRESULT>(reader.number("platform.hr", S_OK));
  scenario.platform.available = static_cast<BOOL>(reader.number("platform.available", TRUE));

  scenario.make.call = read_ceremony(reader, "make.", 4);
  scenario.make.format = reader.text("make.format", L"none");
  scenario.make.authenticator_data = reader.bytes("make.authenticatorData", kDefaultAuthenticatorData);
  scenario.make.attestation_object = reader.bytes("make.attestationObject", kDefaultAttestationObject);
  scenario.make.credential_id = reader.bytes("make.credentialId", kDefaultCredentialId);

  scenario.get.call = read_ceremony(reader, "get.", 4);
  scenario.get.authenticator_data = reader.bytes("get.authenticatorData", kDefaultAuthenticatorData);
  scenario.get.signature = reader.bytes("get.signature", kDefaultSignature);
  scenario.get.credential_id = reader.bytes("get.credentialId", kDefaultCredentialId);
  scenario.get.credential_type = reader.text("get.credentialType", L"public-key");
  scenario.get.user_id = reader.bytes("get.userId", kDefaultUserId);

  reader.report_unknown_keys();
  return scenario;
}

}  // namespace broker_double
