#include "tests/doubles/shared/json_text.h"

#include <cstdio>
#include <cwchar>

namespace test_doubles::json {
namespace {

void append_escaped_unit(std::string& out, unsigned unit) {
  switch (unit) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  if (unit >= 0x20 && unit < 0x7F) {
    out += static_cast<char>(unit);
    return;
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\u%04X", unit & 0xFFFF);
  out += escape;
}

template <typename Members>
std::string join_members(const Members& members) {
  std::string out = "{";
  bool first = true;
  for (const auto& member : members) {
    if (!first) out += ',';
    first = false;
    out += ascii_string(member.first);
    out += ':';
    out += member.second;
  }
  out += '}';
  return out;
}

}  // namespace

std::string object(std::initializer_list<Member> members) { return join_members(members); }
std::string object(const std::vector<Member>& members) { return join_members(members); }

std::string array(const std::vector<std::string>& elements) {
  std::string out = "[";
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i) out += ',';
    out += elements[i];
  }
  out += ']';
  return out;
}

std::string null() { return "null"; }
std::string boolean(bool value) { return value ? "true" : "false"; }
std::string number(std::int64_t value) { return std::to_string(value); }
std::string unsigned_number(std::uint64_t value) { return std::to_string(value); }

std::string wide_string(PCWSTR text) { return text ? wide_string(text, std::wcslen(text)) : null(); }

std::string wide_string(const wchar_t* text, size_t length) {
  std::string out = "\"";
  for (size_t i = 0; i < length; ++i) append_escaped_unit(out, static_cast<unsigned>(text[i]));
  out += '"';
  return out;
}

std::string wide_string(const std::wstring& text) { return wide_string(text.data(), text.size()); }

std::string ascii_string(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) append_escaped_unit(out, c);
  out += '"';
  return out;
}

std::string ascii_string(const char* text) { return text ? ascii_string(std::string(text)) : null(); }

std::string hex(const BYTE* bytes, DWORD count) {
  if (!bytes) return null();
  static const char digits[] = "0123456789abcdef";
  std::string out = "\"";
  out.reserve(count * 2 + 2);
  for (DWORD i = 0; i < count; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0xF];
  }
  out += '"';
  return out;
}

std::string pointer(const void* address) {
  if (!address) return null();
  char text[32];
  std::snprintf(text, sizeof text, "\"0x%016llX\"",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
  return text;
}

std::string guid(const GUID* id) {
  if (!id) return null();
  char text[48];
  std::snprintf(text, sizeof text, "\"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}\"",
                static_cast<unsigned long>(id->Data1), id->Data2, id->Data3, id->Data4[0], id->Data4[1],
                id->Data4[2], id->Data4[3], id->Data4[4], id->Data4[5], id->Data4[6], id->Data4[7]);
  return text;
}

}  // namespace test_doubles::json
