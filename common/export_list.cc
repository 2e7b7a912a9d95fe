#include "common/export_list.h"

#include <windows.h>

#include <string>

namespace zanwel {
namespace {

// Both constant-initialised, so the table may be enlisted from the very first
// static initialiser, whatever order the loader runs them in.
SRWLOCK g_lock = SRWLOCK_INIT;
ExportTable g_table;

}  // namespace

Expected<napi_value> Registrar::operator()(napi_env env, const char* js_name) const {
  napi_value function = nullptr;
  napi_status status = napi_create_function(env, js_name, NAPI_AUTO_LENGTH, callback, nullptr, &function);
  if (status != napi_ok) return AddonError(status, std::string("Failed to register function `") + internal_name + "`");
  return function;
}

bool enlist(ExportTable table) {
  AcquireSRWLockExclusive(&g_lock);
  g_table = table;
  ReleaseSRWLockExclusive(&g_lock);
  return true;
}

ExportTable export_table() {
  AcquireSRWLockShared(&g_lock);
  ExportTable table = g_table;
  ReleaseSRWLockShared(&g_lock);
  return table;
}

}  // namespace zanwel
