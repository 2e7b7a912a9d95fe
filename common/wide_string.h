// Conversions between our UTF-8 and the UTF-16 of Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zanwel {

// The whole text as UTF-16 with exactly one terminating NUL (c_str()). NULs
// inside the text are converted like any other character.
std::wstring to_wide(std::string_view utf8);

// What becomes of a surrogate half without its partner in text from Windows.
enum class UnpairedSurrogate {
  Replace,  // U+FFFD in its place; the unit after a lone high half starts afresh
  Refuse,   // the text is not converted at all
};

// The UTF-8 form of every unit, NULs included; nothing only when the
// policy refuses an unpaired surrogate.
std::optional<std::string> from_wide(std::wstring_view utf16, UnpairedSurrogate policy);

}  // namespace zanwel
