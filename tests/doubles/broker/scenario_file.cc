#include "tests/doubles/broker/scenario_file.h"

#include <cstdint>
#include <memory>

namespace broker_double {
namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

std::optional<std::wstring> environment_value(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  DWORD written = GetEnvironmentVariableW(name, value.data(), size);
  if (written == 0 || written >= size) return std::nullopt;
  value.resize(written);
  return value;
}

std::optional<std::string> read_whole_file(const std::wstring& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return std::nullopt;
  }
  std::string content;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) content.append(buffer, read);
  return content;
}

std::string trim(const std::string& text) {
  const char* blanks = " \t\r";
  size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(blanks);
  return text.substr(begin, end - begin + 1);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
  std::optional<std::wstring> path = environment_value(environment_variable);
  if (!path || path->empty()) return scenario;
  std::optional<std::string> content = read_whole_file(*path);
  if (!content) return scenario;
  scenario.path = *path;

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

std::optional<DWORD> decode_number(const std::string& value) {
  std::string text = trim(value);
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') { negative = true; ++i; }
  int base = 10;
  if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) { base = 16; i += 2; }
  if (i >= text.size()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = hex_digit(text[i]);
    if (digit < 0 || digit >= base) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > 0xFFFFFFFFull) return std::nullopt;
  }
  if (negative) {
    if (magnitude > 0x80000000ull) return std::nullopt;
    return static_cast<DWORD>(0u - static_cast<DWORD>(magnitude));
  }
  return static_cast<DWORD>(magnitude);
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
