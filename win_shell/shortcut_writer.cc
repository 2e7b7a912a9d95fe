#include "win_shell/shortcut_writer.h"

#include <windows.h>
#include <objbase.h>
#include <propidl.h>
#include <propsys.h>
#include <shobjidl.h>

#include <string>
#include <utility>

#include "common/com_ptr.h"
#include "common/platform_script.h"
#include "common/unique_handle.h"
#include "common/wide_string.h"
#include "win_shell/com_error.h"
#include "win_shell/shell_link_ids.h"

namespace zanwel::win_shell {
namespace {

// Leaves the apartment that a successful CoInitializeEx entered (S_FALSE
// included: that call counts too). The handle says only whether this thread
// entered, so an owner moved from leaves nothing.
struct LeaveApartment {
  void operator()(bool) const {
    testing::note_co_uninitialize();
    CoUninitialize();
  }
};
using ApartmentScope = UniqueHandle<bool, LeaveApartment>;

// A pool thread here always enters a fresh apartment, so the test-only
// variant can answer as a thread that is already in one. A scripted success
// still enters, so that the scope stays balanced; a scripted failure does
// not.
HRESULT co_initialize() {
  if (int32_t scripted = 0; testing::scripted_status("CoInitializeEx", &scripted)) {
    if (FAILED(scripted)) return scripted;
    const HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return FAILED(entered) ? entered : scripted;
  }
  return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

Expected<ApartmentScope> enter_apartment() {
  const HRESULT hr = co_initialize();
  // RPC_E_CHANGED_MODE too: this thread is not ours to move to another model.
  if (FAILED(hr)) return com_failure("CoInitializeEx failed", hr);
  return ApartmentScope(true);
}

Expected<void> set_optional_text(IShellLinkW* link, HRESULT (STDMETHODCALLTYPE IShellLinkW::*setter)(LPCWSTR),
                                 const std::optional<std::string>& text, const char* context) {
  if (!text) return Success{};
  HRESULT hr = (link->*setter)(to_wide(*text).c_str());
  if (FAILED(hr)) return com_failure(context, hr);
  return Success{};
}

// The two application-identity properties, committed once after both. The
// store is released when this returns, whichever way.
Expected<void> set_identity_properties(IShellLinkW* link, const CreateShortcutTask& task) {
  ComPtr<IPropertyStore> store;
  HRESULT hr = link->QueryInterface(kIidPropertyStore, store.put_void());
  if (FAILED(hr)) return com_failure("QueryInterface(IPropertyStore) failed", hr);
  if (!store) return com_failure("QueryInterface(IPropertyStore) failed", E_POINTER);

  if (task.appUserModelId) {
    std::wstring id = to_wide(*task.appUserModelId);
    PROPVARIANT value{};
    value.vt = VT_LPWSTR;
    value.pwszVal = id.data();
    hr = store->SetValue(PKEY_AppUserModel_ID_zanwel, value);
    if (FAILED(hr)) return com_failure("IPropertyStore::SetValue(PKEY_AppUserModel_ID) failed", hr);
  }

  if (task.toastActivatorClsid) {
    std::wstring text = to_wide(*task.toastActivatorClsid);
    CLSID clsid{};
    hr = CLSIDFromString(text.c_str(), &clsid);
    if (FAILED(hr)) return com_failure("CLSIDFromString failed", hr);
    PROPVARIANT value{};
    value.vt = VT_CLSID;
    value.puuid = &clsid;
    hr = store->SetValue(PKEY_AppUserModel_ToastActivatorCLSID_zanwel, value);
    if (FAILED(hr)) return com_failure("IPropertyStore::SetValue(PKEY_AppUserModel_ToastActivatorCLSID) failed", hr);
  }

  hr = store->Commit();
  if (FAILED(hr)) return com_failure("IPropertyStore::Commit failed", hr);
  return Success{};
}

// Everything after entering the apartment. Each error is built in the return
// statement, so the interfaces still held are released after it, in the
// reverse order of acquisition: property store, persist-file, link object.
Expected<void> fill_and_save(const CreateShortcutTask& task) {
  ComPtr<IShellLinkW> link;
  HRESULT hr = CoCreateInstance(kClsidShellLink, nullptr, CLSCTX_INPROC_SERVER, kIidShellLinkW, link.put_void());
  if (FAILED(hr)) return com_failure("CoCreateInstance(CLSID_ShellLink) failed", hr);
  // A success without an object: there is no failed call to ask for details.
  if (!link) return hresult_error("CoCreateInstance(CLSID_ShellLink) failed", 0);

  // Kept until just before the link object goes: the object may hold on to it.
  const std::wstring target = to_wide(task.target);
  hr = link->SetPath(target.c_str());
  if (FAILED(hr)) return com_failure("IShellLinkW::SetPath failed", hr);

  Expected<void> step =
      set_optional_text(link.get(), &IShellLinkW::SetArguments, task.args, "IShellLinkW::SetArguments failed");
  if (!step) return step;
  if (task.iconPath) {
    hr = link->SetIconLocation(to_wide(*task.iconPath).c_str(), task.iconIndex);
    if (FAILED(hr)) return com_failure("IShellLinkW::SetIconLocation failed", hr);
  }
  step = set_optional_text(link.get(), &IShellLinkW::SetWorkingDirectory, task.workingDir,
                           "IShellLinkW::SetWorkingDirectory failed");
  if (!step) return step;
  step = set_optional_text(link.get(), &IShellLinkW::SetDescription, task.description,
                           "IShellLinkW::SetDescription failed");
  if (!step) return step;

  if (task.appUserModelId || task.toastActivatorClsid) {
    step = set_identity_properties(link.get(), task);
    if (!step) return step;
  }

  ComPtr<IPersistFile> file;
  hr = link->QueryInterface(kIidPersistFile, file.put_void());
  if (FAILED(hr)) return com_failure("QueryInterface(IPersistFile) failed", hr);
  if (!file) return com_failure("QueryInterface(IPersistFile) failed", E_POINTER);
  hr = file->Save(to_wide(task.lnkPath).c_str(), TRUE);
  if (FAILED(hr)) return com_failure("IPersistFile::Save failed", hr);
  return Success{};
}

}  // namespace

Expected<void> write_shortcut(const CreateShortcutTask& task) {
  Expected<ApartmentScope> apartment = enter_apartment();
  if (!apartment) return apartment.take_error();
  return fill_and_save(task);
}

}  // namespace zanwel::win_shell
