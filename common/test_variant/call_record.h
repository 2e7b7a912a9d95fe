// The record of the variant's Node-API calls, one line per call:
//   "<function>[ <name>][ !<status>]"
// with the name that napi_create_function and napi_set_named_property
// carry, and the status of a call that was made to fail. Kept in memory
// (read and emptied by the testing object) and, when ZANWEL_NAPI_CALL_LOG
// names a file, appended to it line by line as the calls happen, so that
// it survives a registration that throws and a process that dies.
#pragma once

#include <string>

namespace zanwel::testing {

void record_call(std::string line);

// The lines since the last clear, each ended by a line feed.
std::string recorded_calls();

void clear_recorded_calls();

// The record of the platform calls that the variant watches
// (common/platform_script.h), one line per call, in memory only; emptied
// with the Node-API record.
void record_platform_call(std::string line);
std::string recorded_platform_calls();

}  // namespace zanwel::testing
