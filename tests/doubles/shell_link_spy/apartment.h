#pragma once
#include "tests/doubles/shell_link_spy/json_log.h"

namespace shell_link_spy {

// Adds the calling thread's COM apartment to a record: "apartment" ("STA",
// "MTA", "NA", "MAINSTA", or null when the thread has none, with
// "apartmentHr") and "apartmentQualifier".
void AddApartment(Record& record);

}  // namespace shell_link_spy
