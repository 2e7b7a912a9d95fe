// The exports of a module: one table, in the order of the exports object's
// keys, handed over by a static initialiser while the library is attached.
#pragma once

#include <cstddef>

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel {

// Creates the JavaScript function of one export for one environment, failing
// with "Failed to register function `<internal name>`".
struct Registrar {
  napi_callback callback;
  const char* internal_name;  // what a failed registration names

  Expected<napi_value> operator()(napi_env env, const char* js_name) const;
};

struct ExportEntry {
  const char* name;  // the JavaScript name, NUL-terminated UTF-8
  Registrar registrar;
};

struct ExportTable {
  const ExportEntry* entries = nullptr;
  size_t count = 0;

  const ExportEntry* begin() const { return entries; }
  const ExportEntry* end() const { return entries + count; }
};

// Records the module's one table, which must outlive the module; returns true
// so that it can initialise a static.
bool enlist(ExportTable table);
template <size_t N>
bool enlist(const ExportEntry (&entries)[N]) {
  return enlist(ExportTable{entries, N});
}

// The table enlisted, empty before that.
ExportTable export_table();

}  // namespace zanwel
