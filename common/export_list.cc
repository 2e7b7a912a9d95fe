#include "common/export_list.h"

#include <windows.h>

#include <string>

namespace zanwel {
namespace {

// SRWLOCK needs no constructor, so the list works from the very first static
// initialiser, whatever order the loader runs them in.
SRWLOCK g_lock = SRWLOCK_INIT;

std::vector<ExportEntry>& entries() {
  static std::vector<ExportEntry> list;
  return list;
}

}  // namespace

bool enlist(const ExportEntry& entry) {
  AcquireSRWLockExclusive(&g_lock);
  entries().push_back(entry);
  ReleaseSRWLockExclusive(&g_lock);
  return true;
}

std::vector<ExportEntry> export_list() {
  AcquireSRWLockShared(&g_lock);
  std::vector<ExportEntry> copy = entries();
  ReleaseSRWLockShared(&g_lock);
  return copy;
}

Expected<napi_value> create_export_function(napi_env env, std::string_view js_name, napi_callback callback,
                                            const char* internal_name) {
  napi_value function = nullptr;
  napi_status status = napi_create_function(env, js_name.data(), js_name.size(), callback, nullptr, &function);
  if (status != napi_ok) {
    return AddonError(status, std::string("Failed to register function `") + internal_name + "`");
  }
  return function;
}

}  // namespace zanwel
