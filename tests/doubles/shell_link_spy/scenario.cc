#include "tests/doubles/shell_link_spy/scenario.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "tests/doubles/shell_link_spy/environment.h"
#include "tests/doubles/shell_link_spy/unique_handle.h"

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

std::string Trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

bool ParseHresult(const std::string& text, HRESULT* hr) {
  if (text.empty()) return false;
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  long long value;
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (hex) {
    value = static_cast<long long>(std::strtoull(begin + 2, &end, 16));
  } else {
    value = std::strtoll(begin, &end, 10);
  }
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) return false;
  *hr = static_cast<HRESULT>(static_cast<uint32_t>(value));
  return true;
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
  std::string key = Trim(line.substr(0, equals));
  std::string value = Trim(line.substr(equals + 1));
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
    } else if (!ParseHresult(value, &outcome.hr)) {
      scenario.problems.push_back(key + " wants an HRESULT: " + value);
    }
    return;
  }
  scenario.problems.push_back("unknown key: " + key);
}

bool ReadWholeFile(const std::wstring& path, std::string* text) {
  UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) text->append(buffer, read);
  return true;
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
    std::string line = Trim(text.substr(start, end - start));
    if (!line.empty() && line[0] != '#') ApplyLine(line, scenario);
    start = end + 1;
  }
  return scenario;
}

Scenario LoadScenario() {
  std::wstring path = EnvironmentValue(L"ZANWEL_SHELL_SPY_SCENARIO");
  if (path.empty()) return Scenario{};
  std::string text;
  Scenario scenario;
  if (ReadWholeFile(path, &text)) {
    scenario = ParseScenario(text);
  } else {
    scenario.problems.push_back("cannot read the scenario file (error " + std::to_string(GetLastError()) + ")");
  }
  scenario.path = path;
  return scenario;
}

}  // namespace shell_link_spy
