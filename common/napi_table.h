// The table of bound Node-API functions.
#pragma once

#include "common/napi.h"
#include "common/napi_functions.h"

namespace zanwel {

struct NapiTable {
#define ZANWEL_NAPI_SLOT(name, params, args) decltype(&::name) name;
  ZANWEL_NAPI_FUNCTIONS(ZANWEL_NAPI_SLOT)
#undef ZANWEL_NAPI_SLOT
};

// Looks every function up among the exports of the program that started the
// process, once per process; a caller that comes while another thread binds
// waits for it. A function the host lacks keeps its fallback.
void bind_napi_table();

// What the forwarders call through. Until binding, and afterwards for a
// function the host lacks, an entry is the fallback that reports itself on
// stderr and returns napi_ok without doing anything.
const NapiTable& napi_table();

}  // namespace zanwel
