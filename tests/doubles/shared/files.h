// The files a test and a double share: the scenario the test writes, the log
// the double appends to. Both are opened and closed per use, with every
// sharing flag, so that either side may read, rewrite or truncate a file at
// any moment.
#pragma once

#include <optional>
#include <string>

namespace test_doubles {

// The whole file, or nothing when it cannot be opened (GetLastError() then
// tells why).
std::optional<std::string> read_whole_file(const std::wstring& path);

// Appends the text at the end of the file, creating it; false when the file
// cannot be opened.
bool append_to_file(const std::wstring& path, const std::string& text);

}  // namespace test_doubles
