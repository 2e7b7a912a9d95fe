// UTF-8 to UTF-16 for every string that goes to Windows.
#pragma once

#include <string>
#include <string_view>

namespace zanwel {

// The whole text as UTF-16 with exactly one terminating NUL (c_str()). NULs
// inside the text are converted like any other character.
std::wstring to_wide(std::string_view utf8);

}  // namespace zanwel
