// The seam through which the test-only variant scripts a platform query
// that Wine cannot be made to answer otherwise. The product build compiles
// it to nothing and always asks the platform.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zanwel::testing {

#ifdef ZANWEL_TEST_VARIANT
// True when the environment variable ZANWEL_SCRIPT_<query> holds
// "<hresult>:<value>" (each decimal or 0x-hex); *hr and *value are then the
// answer to give. Read at every call.
bool scripted_query(const char* query, HRESULT* hr, int32_t* value);
#else
inline bool scripted_query(const char*, HRESULT*, int32_t*) { return false; }
#endif

}  // namespace zanwel::testing
