// The process-wide list of a module's exports, filled by static
// initialisers while the library is attached.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/expected.h"
#include "common/napi.h"

namespace zanwel {

// Creates the JavaScript function of one export for one environment.
using Registrar = Expected<napi_value> (*)(napi_env env);

struct ExportEntry {
  const char* name;    // NUL-terminated UTF-8
  size_t name_length;  // bytes, the NUL included
  Registrar registrar;
};

// Adds an entry; returns true so that it can initialise a static.
bool enlist(const ExportEntry& entry);

// The entries in the order they were added.
std::vector<ExportEntry> export_list();

// What every registrar does: napi_create_function under the export's name,
// failing with "Failed to register function `<internal name>`".
Expected<napi_value> create_export_function(napi_env env, std::string_view js_name, napi_callback callback,
                                            const char* internal_name);

}  // namespace zanwel
