// What an error information object says about the call that left it on
// the thread.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace zanwel::webauthn {

// The restricted description when the object has one with text, else its
// plain description; empty when neither has text.
std::wstring error_info_description(IErrorInfo& info);

}  // namespace zanwel::webauthn
