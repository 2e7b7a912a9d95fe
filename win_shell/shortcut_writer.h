// Writes a shortcut file through the shell's link object.
#pragma once

#include "common/expected.h"
#include "win_shell/shell_options.h"

namespace zanwel::win_shell {

// Runs on a worker-pool thread, in a single-threaded apartment of its own for
// the length of the call. Fails with the text of the first failing step.
Expected<void> write_shortcut(const CreateShortcutTask& task);

}  // namespace zanwel::win_shell
