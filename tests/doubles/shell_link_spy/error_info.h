#pragma once
// The error object a failing step leaves on the thread. Its references are
// logged ("ErrorInfo.AddRef", "ErrorInfo.Release" with "refs", and
// "ErrorInfo.destroyed") so a test can see the caller took it with
// GetErrorInfo and released it once.
#include <windows.h>

#include "tests/doubles/shell_link_spy/scenario.h"

namespace shell_link_spy {

// Sets a new error object on the calling thread with SetErrorInfo, unless the
// scenario turned error objects off. `step` names the failing call as the
// scenario does ("SetPath", "QueryInterface.IPersistFile").
void RaiseErrorInfo(const Scenario& scenario, const char* step, const GUID& iid, HRESULT hr,
                    const std::wstring& detail = {});

}  // namespace shell_link_spy
