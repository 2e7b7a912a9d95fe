// The scenario file a test writes for the double: one `key=value` per line,
// blank lines and lines starting with '#' ignored, a '\r' before the line
// end dropped. Keys are trimmed, values are kept as written. The decoders
// turn one value into what a script needs and say what is wrong otherwise;
// which keys exist and what they mean is broker_scenario's business.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/doubles/shared/scenario_text.h"

namespace broker_double {

struct ScenarioFile {
  std::wstring path;  // empty when no scenario is named or it cannot be read
  std::map<std::string, std::string> values;
  std::vector<std::string> problems;  // lines that are not key=value, repeated keys
};

// Reads the file named by the variable, anew at every call: a test rewrites
// it between calls.
ScenarioFile read_scenario_file(const wchar_t* environment_variable);

// Numbers as every double reads them: decimal or 0x-hex, as 32 bits.
using test_doubles::decode_number;

// Numbers separated by commas.
std::optional<std::vector<DWORD>> decode_number_list(const std::string& value);

// UTF-8 with escapes: \uXXXX puts that UTF-16 unit as it is (a lone
// surrogate too), \\ a backslash, \n \r \t the control characters.
std::optional<std::wstring> decode_text(const std::string& value);

// A byte field of a record: hex digits (an empty value gives no bytes at a
// valid address), `null` for a null pointer with count 0, `null:N` for a
// null pointer with count N.
struct ScriptedBytes {
  bool null_pointer = false;
  DWORD count = 0;
  std::vector<BYTE> bytes;
};
std::optional<ScriptedBytes> decode_bytes(const std::string& value);

std::string narrow(const std::wstring& text);

}  // namespace broker_double
