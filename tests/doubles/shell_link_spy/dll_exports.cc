// The DLL's COM entry points, exported through shell_link_spy.def.
#include <windows.h>
#include <unknwn.h>

#include "tests/doubles/shell_link_spy/class_factory.h"
#include "tests/doubles/shell_link_spy/guids.h"
#include "tests/doubles/shell_link_spy/json_log.h"
#include "tests/doubles/shell_link_spy/module_lock.h"

using namespace shell_link_spy;

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  HRESULT hr = E_POINTER;
  if (out) {
    *out = nullptr;
    hr = SameGuid(clsid, kClsidShellLink) ? ShellLinkFactory()->QueryInterface(iid, out) : CLASS_E_CLASSNOTAVAILABLE;
  }
  Append(Record("DllGetClassObject")
             .Ascii("clsid", GuidText(clsid).c_str())
             .Ascii("iid", GuidText(iid).c_str())
             .Ascii("iidName", InterfaceName(iid))
             .Hr("hr", hr));
  return hr;
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  HRESULT hr = ModuleInUse() ? S_FALSE : S_OK;
  Append(Record("DllCanUnloadNow").Hr("hr", hr));
  return hr;
}

// Loading and unloading are logged so that a test can tell whether COM kept
// the spy loaded (for instance across CoUninitialize). Nothing is written
// while the process is exiting: other threads are gone and may hold the lock.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) Append(Record("loaded"));
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) Append(Record("unloaded"));
  return TRUE;
}
