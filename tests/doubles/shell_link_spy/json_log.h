#pragma once
// The call log: one JSON object per line, appended to the file named by
// ZANWEL_SHELL_SPY_LOG. Nothing is written when the variable is unset.
#include <windows.h>

#include <string>

#include "tests/doubles/shared/json_text.h"

namespace shell_link_spy {

namespace json = test_doubles::json;

// "0x80070005": how every HRESULT appears in the log.
std::string HresultText(HRESULT hr);

class Record {
 public:
  explicit Record(const char* method);
  Record& Str(const char* key, const wchar_t* value);
  Record& Str(const char* key, const std::wstring& value);
  Record& Ascii(const char* key, const char* value);
  Record& Int(const char* key, long long value);
  Record& Bool(const char* key, bool value);
  Record& Hr(const char* key, HRESULT hr);
  Record& Json(const char* key, const std::string& value);
  // The whole line: the given fields plus seq, pid and tid.
  std::string Text() const;

 private:
  std::string method_;
  std::string fields_;
};

void Append(const Record& record);

}  // namespace shell_link_spy
