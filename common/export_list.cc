#include "common/export_list.h"

namespace zanwel {
namespace {

// Constant-initialised, so the table may be enlisted from the very first
// static initialiser, whatever order the loader runs them in. Initialisers
// run under the loader lock and the host registers the module only after
// the library is attached, so nothing else reads it meanwhile.
ExportTable g_table;

}  // namespace

bool enlist(ExportTable table) {
  g_table = table;
  return true;
}

ExportTable export_table() { return g_table; }

}  // namespace zanwel
