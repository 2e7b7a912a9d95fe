// Broken internal invariants end the process, after a line on stderr.
#pragma once

namespace zanwel {

[[noreturn]] void fatal(const char* what);

// Makes an exhausted allocation end the process with a diagnostic instead of
// unwinding into the host.
void install_fatal_handlers();

}  // namespace zanwel
