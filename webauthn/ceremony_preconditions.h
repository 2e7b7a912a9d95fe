// What must hold before a ceremony may call the broker.
#pragma once

#include <windows.h>

namespace zanwel::webauthn {

// HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW), spelled out because the
// macro is not a constant expression in every toolchain: a byte option does
// not fit the broker's 32-bit counts.
constexpr HRESULT kInputTooLargeHresult = static_cast<HRESULT>(0x80070216);

// S_OK when the ceremony can call the broker; otherwise the code that the
// ceremony reports in place of a broker's answer: the library is missing
// (0x8007007E), it lacks the ceremony's call or the free function of that
// call's record (0x8007007F), or an input is too large for the broker.
// A ceremony whose record could not be freed is never started, so a
// returned record is always released.
HRESULT ceremony_precondition(const void* call, const void* free_function, bool inputs_fit);

}  // namespace zanwel::webauthn
