// Pieces of JSON text for the call log. Each function returns one complete
// JSON value, so a log record is assembled by nesting calls; nothing here
// knows the broker's records.
#pragma once

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace broker_double::json {

using Member = std::pair<const char*, std::string>;

std::string object(std::initializer_list<Member> members);
std::string object(const std::vector<Member>& members);
std::string array(const std::vector<std::string>& elements);

std::string null();
std::string boolean(bool value);
std::string number(std::int64_t value);
std::string unsigned_number(std::uint64_t value);

// A JSON string of NUL-terminated UTF-16, or null for a null pointer.
// Everything outside printable ASCII is written as \uXXXX, so an unpaired
// surrogate survives and JSON.parse gives back the exact UTF-16.
std::string wide_string(PCWSTR text);
std::string wide_string(const std::wstring& text);
std::string utf8_string(const std::string& text);

// Bytes as lower-case hex in a JSON string, or null for a null pointer.
std::string hex(const BYTE* bytes, DWORD count);

// An opaque pointer: null, or its address as a "0x..." string.
std::string pointer(const void* address);

std::string guid(const GUID* id);

}  // namespace broker_double::json
