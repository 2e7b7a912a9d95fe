// The error information object a failing ceremony leaves on the calling
// thread, as the real broker does through SetErrorInfo. The module reads it
// with GetErrorInfo right after the call, so the object must be set on the
// very thread that called the broker.
#pragma once

#include <windows.h>

#include "tests/doubles/broker/broker_scenario.h"

namespace broker_double {

// Sets the object the script asks for on the calling thread and returns its
// id, or 0 when the script asks for none; then the thread's error
// information is left as it was. The object's last Release is logged with
// that id, so a test can tell that the module let go of it.
int set_scripted_error_info(const ErrorInfoScript& script, HRESULT hr);

}  // namespace broker_double
