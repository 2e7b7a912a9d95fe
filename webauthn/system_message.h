// The system's message text for a result code.
#pragma once

#include <windows.h>

#include <string>

namespace zanwel::webauthn {

// The text as FormatMessageW gives it, line break included; empty when the
// system has none.
std::wstring system_message(HRESULT hresult);

}  // namespace zanwel::webauthn
