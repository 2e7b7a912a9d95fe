#include "tests/doubles/shell_link_spy/scenario.h"

#include <optional>

#include "tests/doubles/shared/environment.h"
#include "tests/doubles/shared/files.h"
#include "tests/doubles/shared/scenario_text.h"

namespace shell_link_spy {
namespace {

constexpr const char* kStepKeys[] = {
    "CreateInstance",
    "SetPath",
    "SetArguments",
    "SetIconLocation",
    "SetWorkingDirectory",
    "SetDescription",
    "QueryInterface.IPropertyStore",
    "SetValue.System.AppUserModel.ID",
    "SetValue.System.AppUserModel.ToastActivatorCLSID",
    "Commit",
    "QueryInterface.IPersistFile",
    "Save",
};
static_assert(sizeof kStepKeys / sizeof kStepKeys[0] == static_cast<size_t>(Step::kCount));

bool HandsOutPointer(Step step) {
  return step == Step::kCreateInstance || step == Step::kQueryPropertyStore || step == Step::kQueryPersistFile;
}

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

void ApplyLine(const std::string& line, Scenario& scenario) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) {
    scenario.problems.push_back("no '=' in line: " + line);
    return;
  }
  std::string key = test_doubles::trim(line.substr(0, equals));
  std::string value = test_doubles::trim(line.substr(equals + 1));
  if (key == "errorInfo") {
    if (value == "on" || value == "true" || value == "1") {
      scenario.error_info = true;
    } else if (value == "off" || value == "false" || value == "0") {
      scenario.error_info = false;
    } else {
      scenario.problems.push_back("errorInfo wants on or off: " + value);
    }
    return;
  }
  if (key == "errorDescription") {
    scenario.error_description = Widen(value);
    return;
  }
  for (size_t i = 0; i < static_cast<size_t>(Step::kCount); ++i) {
    if (key != kStepKeys[i]) continue;
    Outcome& outcome = scenario.outcomes[i];
    if (value == "null") {
      if (HandsOutPointer(static_cast<Step>(i))) {
        outcome = Outcome{S_OK, true};
      } else {
        scenario.problems.push_back(key + " hands out no pointer, so null means nothing");
      }
    } else if (std::optional<DWORD> hr = test_doubles::decode_number(value)) {
      outcome.hr = static_cast<HRESULT>(*hr);
    } else {
      scenario.problems.push_back(key + " wants an HRESULT: " + value);
    }
    return;
  }
  scenario.problems.push_back("unknown key: " + key);
}

}  // namespace

const char* StepKey(Step step) { return kStepKeys[static_cast<size_t>(step)]; }

Scenario ParseScenario(const std::string& utf8_text) {
  Scenario scenario;
  std::string text = utf8_text;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = test_doubles::trim(text.substr(start, end - start));
    if (!line.empty() && line[0] != '#') ApplyLine(line, scenario);
    start = end + 1;
  }
  return scenario;
}

Scenario LoadScenario() {
  std::wstring path = test_doubles::environment_value(L"ZANWEL_SHELL_SPY_SCENARIO");
  if (path.empty()) return Scenario{};
  Scenario scenario;
  if (std::optional<std::string> text = test_doubles::read_whole_file(path)) {
    scenario = ParseScenario(*text);
  } else {
    scenario.problems.push_back("cannot read the scenario file (error " + std::to_string(GetLastError()) + ")");
  }
  scenario.path = path;
  return scenario;
}

}  // namespace shell_link_spy
