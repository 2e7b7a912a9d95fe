// napi_register_module_v1: the single entry point of each module.
#include <mutex>
#include <optional>
#include <string>

#include "common/export_list.h"
#include "common/expected.h"
#include "common/fatal.h"
#include "common/napi_call_hook.h"
#include "common/napi_table.h"

namespace zanwel {
namespace {

std::once_flag g_first_registration;

void set_exports(napi_env env, napi_value exports) {
  // Thrown only after the loop: while an exception is pending the host
  // refuses every napi_set_named_property, and the exports that could be
  // set would be lost with the one that failed.
  std::optional<AddonError> first_error;
  for (const ExportEntry& entry : export_table()) {
    Expected<napi_value> function = entry.registrar(env, entry.name);
    if (!function) {
      if (!first_error) first_error = function.take_error();
      continue;
    }
    napi_status status = napi_set_named_property(env, exports, entry.name, function.value());
    if (status != napi_ok && !first_error) {
      first_error = AddonError(status, std::string("Failed to register export `") + entry.name + "`");
    }
  }
  if (first_error) throw_addon_error(env, *first_error);
}

}  // namespace
}  // namespace zanwel

extern "C" NAPI_MODULE_EXPORT napi_value NAPI_CDECL napi_register_module_v1(napi_env env, napi_value exports) {
  using namespace zanwel;
  bind_napi_table();
  install_fatal_handlers();
  // The first environment registers alone; workers that load the module at
  // the same moment wait in call_once until it is done, then register too.
  bool registered = false;
  std::call_once(g_first_registration, [&] {
    set_exports(env, exports);
    registered = true;
  });
  if (!registered) set_exports(env, exports);
  testing::after_registration(env, exports);
  return exports;
}
