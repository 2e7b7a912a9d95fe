// The record of every call that a test reads back: one JSON object per line
// in the file named by ZANWEL_BROKER_LOG (no log when it is unset). The file
// is opened, appended to and closed for each record, under a lock, so that
// lines of concurrent calls never interleave and a test may read the file
// at any moment.
#pragma once

#include <cstdint>
#include <string>

namespace broker_double {

void append_log_record(const std::string& json_object);

// Microseconds on a monotonic clock, for telling which calls overlapped.
std::uint64_t monotonic_microseconds();

}  // namespace broker_double
