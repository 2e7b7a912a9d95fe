// A status that the next WorkerJob complete step sees in place of the
// host's: the host's own cancellations and failures cannot be provoked.
#pragma once

#include "common/napi.h"

namespace zanwel::testing {

void override_next_completion(napi_status status);
void clear_completion_override();

}  // namespace zanwel::testing
