#include "tests/doubles/broker/scenario_file.h"

#include <cstdint>

#include "tests/doubles/shared/environment.h"
#include "tests/doubles/shared/files.h"

namespace broker_double {
namespace {

using test_doubles::hex_digit;
using test_doubles::trim;

// Appends one code point as UTF-16.
void append_code_point(std::wstring& out, std::uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (cp >> 10));
    out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<wchar_t>(cp);
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Rejects overlong
// forms, surrogates and values past U+10FFFF.
bool decode_utf8_at(const std::string& text, size_t& i, std::uint32_t& cp) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  int extra;
  std::uint32_t minimum;
  if (lead < 0x80) { cp = lead; ++i; return true; }
  if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; minimum = 0x10000; }
  else return false;
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size()) return false;
    unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += extra + 1;
  return true;
}

}  // namespace

ScenarioFile read_scenario_file(const wchar_t* environment_variable) {
  ScenarioFile scenario;
  std::wstring path = test_doubles::environment_value(environment_variable);
  if (path.empty()) return scenario;
  std::optional<std::string> content = test_doubles::read_whole_file(path);
  if (!content) return scenario;
  scenario.path = path;

  size_t start = 0;
  int line_number = 0;
  while (start <= content->size()) {
    size_t end = content->find('\n', start);
    if (end == std::string::npos) end = content->size();
    std::string line = content->substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string trimmed = trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) {
      scenario.problems.push_back("line " + std::to_string(line_number) + " has no '='");
      continue;
    }
    std::string key = trim(line.substr(0, equals));
    if (scenario.values.count(key)) scenario.problems.push_back("key " + key + " given twice");
    scenario.values[key] = line.substr(equals + 1);
  }
  return scenario;
}

std::optional<std::vector<DWORD>> decode_number_list(const std::string& value) {
  std::vector<DWORD> numbers;
  size_t start = 0;
  while (true) {
    size_t comma = value.find(',', start);
    std::optional<DWORD> number = decode_number(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string::npos) return numbers;
    start = comma + 1;
  }
}

std::optional<std::wstring> decode_text(const std::string& value) {
  std::wstring out;
  size_t i = 0;
  while (i < value.size()) {
    if (value[i] != '\\') {
      std::uint32_t cp;
      if (!decode_utf8_at(value, i, cp)) return std::nullopt;
      append_code_point(out, cp);
      continue;
    }
    if (i + 1 >= value.size()) return std::nullopt;
    char kind = value[i + 1];
    switch (kind) {
      case '\\': out += L'\\'; i += 2; continue;
      case 'n': out += L'\n'; i += 2; continue;
      case 'r': out += L'\r'; i += 2; continue;
      case 't': out += L'\t'; i += 2; continue;
      case 'u': break;
      default: return std::nullopt;
    }
    if (i + 6 > value.size()) return std::nullopt;
    unsigned unit = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
      int digit = hex_digit(value[k]);
      if (digit < 0) return std::nullopt;
      unit = unit * 16 + digit;
    }
    out += static_cast<wchar_t>(unit);
    i += 6;
  }
  return out;
}

std::optional<ScriptedBytes> decode_bytes(const std::string& value) {
  std::string text = trim(value);
  ScriptedBytes scripted;
  if (text == "null") {
    scripted.null_pointer = true;
    return scripted;
  }
  if (text.rfind("null:", 0) == 0) {
    std::optional<DWORD> count = decode_number(text.substr(5));
    if (!count) return std::nullopt;
    scripted.null_pointer = true;
    scripted.count = *count;
    return scripted;
  }
  if (text.size() % 2) return std::nullopt;
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = hex_digit(text[i]);
    int low = hex_digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    scripted.bytes.push_back(static_cast<BYTE>(high * 16 + low));
  }
  scripted.count = static_cast<DWORD>(scripted.bytes.size());
  return scripted;
}

std::string narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace broker_double
