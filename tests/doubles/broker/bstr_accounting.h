// The BSTRs the double's error information objects hand out, and their fate.
//
// The module must free every BSTR it is given, exactly once. A BSTR's memory
// comes from the COM task allocator, so a spy on that allocator (registered
// at the first hand-out) sees the SysFreeString of each one; every free of a
// BSTR of ours is logged with the id it was handed out with. This needs the
// BSTR cache off (OANOCACHE in the environment before oleaut32 loads):
// with it on, a freed BSTR stays in the cache and no free is seen, and the
// hand-out is then logged as "untracked".
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <optional>
#include <string>

namespace broker_double {

struct HandedOutBstr {
  BSTR text;         // null for an absent text
  std::string json;  // the id as JSON: a number, null for no BSTR, or "untracked"
};

HandedOutBstr hand_out_bstr(const std::optional<std::wstring>& text);

}  // namespace broker_double
