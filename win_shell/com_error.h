// The error of a failed COM or shell call: "<context> (hr 0x<code>)".
#pragma once

#include <windows.h>

#include "common/addon_error.h"

namespace zanwel::win_shell {

// GenericFailure with the context and the code in lower-case hexadecimal
// without leading zeros.
AddonError hresult_error(const char* context, HRESULT code);

// hresult_error for the call that just failed with `code`. The thread's error
// information object is taken (and so cleared) first, before any other COM
// call can replace it, and released once the text is built; its description
// never reaches the message, which names our step instead of whatever the
// object's author wrote.
AddonError com_failure(const char* context, HRESULT code);

}  // namespace zanwel::win_shell
