// The error of a failed COM or shell call: "<context> (hr 0x<code>)".
#pragma once

#include <windows.h>
#include <oaidl.h>

#include "common/addon_error.h"
#include "common/com_ptr.h"

namespace zanwel::win_shell {

// The thread's error information object, taken (and so cleared) right after
// a failed call, before any other COM call can replace it; none when the
// thread has none.
ComPtr<IErrorInfo> take_error_info();

// GenericFailure with the context and the code in lower-case hexadecimal
// without leading zeros. The error information object is released once the
// text is built; its description never reaches the message, which names our
// step instead of whatever the object's author wrote.
AddonError hresult_error(const char* context, HRESULT code, ComPtr<IErrorInfo> error_info);

// hresult_error with the error information object of the call that just
// failed with `code`.
AddonError com_failure(const char* context, HRESULT code);

}  // namespace zanwel::win_shell
