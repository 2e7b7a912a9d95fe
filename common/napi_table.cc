#include "common/napi_table.h"

#include <windows.h>

#include <cstdio>
#include <mutex>

#include "common/napi_call_hook.h"

namespace zanwel {
namespace {

void report_unbound(const char* name) {
  std::fprintf(stderr, "Node-API symbol %s has not been loaded\n", name);
  std::fflush(stderr);
}

#define ZANWEL_NAPI_FALLBACK(name, params, args) \
  napi_status NAPI_CDECL fallback_##name params { \
    report_unbound(#name);                        \
    return napi_ok;                               \
  }
ZANWEL_NAPI_FUNCTIONS(ZANWEL_NAPI_FALLBACK)
#undef ZANWEL_NAPI_FALLBACK

// Constant-initialised, so nothing runs at load and a call before binding
// still lands somewhere harmless.
NapiTable g_table = {
#define ZANWEL_NAPI_FALLBACK_ENTRY(name, params, args) &fallback_##name,
    ZANWEL_NAPI_FUNCTIONS(ZANWEL_NAPI_FALLBACK_ENTRY)
#undef ZANWEL_NAPI_FALLBACK_ENTRY
};

template <typename Fn>
void bind_one(Fn& slot, HMODULE host, const char* name) {
  if (testing::napi_unbound(name)) return;
  if (FARPROC found = GetProcAddress(host, name)) slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(found));
}

}  // namespace

void bind_napi_table() {
  static std::once_flag once;
  std::call_once(once, [] {
    HMODULE host = GetModuleHandleW(nullptr);
#define ZANWEL_NAPI_BIND(name, params, args) bind_one(g_table.name, host, #name);
    ZANWEL_NAPI_FUNCTIONS(ZANWEL_NAPI_BIND)
#undef ZANWEL_NAPI_BIND
  });
}

const NapiTable& napi_table() { return g_table; }

}  // namespace zanwel

// The forwarders: the definitions of the Node-API functions that our code
// calls. They are not exported (the header declares them without dllexport).
#define ZANWEL_NAPI_FORWARDER(name, params, args)                                     \
  extern "C" napi_status NAPI_CDECL name params {                                     \
    napi_status injected = napi_ok;                                                   \
    if (zanwel::testing::napi_call_injected(#name, zanwel::testing::call_subject args, \
                                            &injected))                               \
      return injected;                                                                \
    return zanwel::testing::napi_call_returned(#name, zanwel::g_table.name args);     \
  }
ZANWEL_NAPI_FUNCTIONS(ZANWEL_NAPI_FORWARDER)
#undef ZANWEL_NAPI_FORWARDER
