// The seams through which the test-only variant scripts or watches a
// platform call that Wine cannot be made to answer, or does not let a test
// see, otherwise. The product build compiles them to nothing and always
// asks the platform.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zanwel::testing {

#ifdef ZANWEL_TEST_VARIANT
// True when the environment variable ZANWEL_SCRIPT_<query> holds
// "<hresult>:<value>" (each decimal or 0x-hex); *hr and *value are then the
// answer to give. Read at every call.
bool scripted_query(const char* query, HRESULT* hr, int32_t* value);

// True when ZANWEL_SCRIPT_<call> holds one number (decimal or 0x-hex);
// *status is then the call's answer. Read at every call.
bool scripted_status(const char* call, int32_t* status);

// What a platform call was handed, for the variant's record of platform
// calls (`__testing.platformCalls()`), one line per call.
void note_format_message(DWORD flags, HMODULE source, DWORD message_id);
void note_reg_set_value(DWORD type, DWORD byte_count);
void note_co_uninitialize();
#else
inline bool scripted_query(const char*, HRESULT*, int32_t*) { return false; }
inline bool scripted_status(const char*, int32_t*) { return false; }
inline void note_format_message(DWORD, HMODULE, DWORD) {}
inline void note_reg_set_value(DWORD, DWORD) {}
inline void note_co_uninitialize() {}
#endif

}  // namespace zanwel::testing
