// What must hold before a ceremony may call the broker.
#pragma once

#include <windows.h>

namespace zanwel::webauthn {

// S_OK when the ceremony can call the broker; otherwise the code that the
// ceremony reports in place of a broker's answer: the library is missing
// (0x8007007E), or it lacks the ceremony's call or the free function of
// that call's record (0x8007007F).
// A ceremony whose record could not be freed is never started, so a
// returned record is always released.
HRESULT ceremony_precondition(const void* call, const void* free_function);

}  // namespace zanwel::webauthn
