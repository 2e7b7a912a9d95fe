// napi_register_module_v1: the single entry point of each module.
#include <windows.h>

#include <atomic>
#include <optional>
#include <string>

#include "common/export_list.h"
#include "common/fatal.h"
#include "common/napi_call_hook.h"
#include "common/napi_table.h"

namespace zanwel {
namespace {

std::atomic<unsigned> g_registrations{0};
std::atomic<bool> g_first_registered{false};

void set_exports(napi_env env, napi_value exports) {
  // Thrown only after the loop: while an exception is pending the host
  // refuses every napi_set_named_property, and the exports that could be
  // set would be lost with the one that failed.
  std::optional<AddonError> first_error;
  for (const ExportEntry& entry : export_list()) {
    Expected<napi_value> function = entry.registrar(env);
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
  // the same moment wait until it is done.
  if (g_registrations.fetch_add(1) == 0) {
    set_exports(env, exports);
    g_first_registered.store(true);
  } else {
    while (!g_first_registered.load()) Sleep(1);
    set_exports(env, exports);
  }
  testing::after_registration(env, exports);
  return exports;
}
