#include "common/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace zanwel {

void fatal(const char* what) {
  std::fprintf(stderr, "zanwel: fatal: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

void install_fatal_handlers() {
  std::set_new_handler([] { fatal("out of memory"); });
}

}  // namespace zanwel
