// Pieces of JSON text for the doubles' call logs. Each function returns one
// complete JSON value, so a log record is assembled by nesting calls; nothing
// here knows a double's records.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace test_doubles::json {

using Member = std::pair<const char*, std::string>;

std::string object(std::initializer_list<Member> members);
std::string object(const std::vector<Member>& members);
std::string array(const std::vector<std::string>& elements);

std::string null();
std::string boolean(bool value);
std::string number(std::int64_t value);
std::string unsigned_number(std::uint64_t value);

// A JSON string of UTF-16: NUL-terminated (null for a null pointer), or
// counted, inner NULs included. Everything outside printable ASCII is
// written as \uXXXX per code unit, so an unpaired surrogate survives and
// JSON.parse gives back the exact UTF-16.
std::string wide_string(PCWSTR text);
std::string wide_string(const wchar_t* text, size_t length);
std::string wide_string(const std::wstring& text);

// Only for texts of our own (keys, names, messages); bytes of 0x80 and above
// are taken as Latin-1, which is enough for diagnostics. A null pointer gives
// null.
std::string ascii_string(const std::string& text);
std::string ascii_string(const char* text);

// Bytes as lower-case hex in a JSON string, or null for a null pointer.
std::string hex(const BYTE* bytes, DWORD count);

// An opaque pointer: null, or its address as a "0x..." string.
std::string pointer(const void* address);

std::string guid(const GUID* id);

}  // namespace test_doubles::json
