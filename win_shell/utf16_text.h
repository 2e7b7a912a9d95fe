// UTF-16 from the system back to UTF-8, refusing what is not UTF-16.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zanwel::win_shell {

// The UTF-8 form of `count` units, NULs included; nothing when an unpaired
// surrogate makes the text invalid. No replacement character: a value that
// cannot be returned exactly is not returned at all.
std::optional<std::string> utf8_from_utf16_strict(const wchar_t* units, size_t count);

}  // namespace zanwel::win_shell
