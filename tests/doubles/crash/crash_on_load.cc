// Dies with an access violation as soon as a host registers it: the stand-in
// for any native fault in a test process.
#include <windows.h>

extern "C" __declspec(dllexport) void* napi_register_module_v1(void* /*env*/, void* exports) {
  // Wine maps the lowest pages of a process, so a null pointer would not
  // fault there: write to a page that is committed without any access.
  auto* target = static_cast<volatile int*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
  *target = 1;
  return exports;
}
