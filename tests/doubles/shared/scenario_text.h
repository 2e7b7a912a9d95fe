// Pieces of the scenario files that tests write for the doubles: one
// key=value a line. Which keys exist, and what a line holds, is each
// double's own business.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace test_doubles {

// Without the blanks (space, tab, '\r') at either end.
std::string trim(const std::string& text);

// The value of one hex digit, or -1.
int hex_digit(char c);

// Decimal (optionally negative) or 0x-hex, from -2^31 to 2^32-1, taken as
// 32 bits: 0x80004005 and -2147467259 are the same HRESULT. Blanks at
// either end are ignored.
std::optional<DWORD> decode_number(const std::string& value);

}  // namespace test_doubles
