// The variant's count of live objects of each kind (common/live_objects.h).
#pragma once

#include <cstdint>

#include "common/live_objects.h"

namespace zanwel::testing {

int64_t live_count(LiveKind kind);

}  // namespace zanwel::testing
