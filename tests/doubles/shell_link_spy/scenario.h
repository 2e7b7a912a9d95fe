#pragma once
// What the test wants each step to return, read from the file named by
// ZANWEL_SHELL_SPY_SCENARIO when an object is created. One key=value per line;
// blank lines and lines starting with '#' are ignored. A value is an HRESULT
// ("0x80070005", "-2147024891", "1") or, for the steps that hand out an
// interface, "null": S_OK with a NULL pointer.
#include <windows.h>

#include <array>
#include <string>
#include <vector>

namespace shell_link_spy {

enum class Step : int {
  kCreateInstance,
  kSetPath,
  kSetArguments,
  kSetIconLocation,
  kSetWorkingDirectory,
  kSetDescription,
  kQueryPropertyStore,
  kSetValueAppUserModelId,
  kSetValueToastActivatorClsid,
  kCommit,
  kQueryPersistFile,
  kSave,
  kCount,
};

// The scenario file's key for a step, e.g. "QueryInterface.IPropertyStore".
const char* StepKey(Step step);

struct Outcome {
  HRESULT hr = S_OK;
  bool null_pointer = false;
};

struct Scenario {
  std::wstring path;  // empty: no scenario, everything succeeds
  std::array<Outcome, static_cast<size_t>(Step::kCount)> outcomes{};
  bool error_info = true;          // key errorInfo=off leaves the thread's error object alone
  std::wstring error_description;  // key errorDescription; empty gives a generated text
  // Unreadable file, unknown keys, bad values. Any of them makes creation fail
  // so that a mistyped scenario cannot pass for "everything succeeds".
  std::vector<std::string> problems;

  const Outcome& outcome(Step step) const { return outcomes[static_cast<size_t>(step)]; }
};

Scenario ParseScenario(const std::string& utf8_text);
Scenario LoadScenario();

}  // namespace shell_link_spy
