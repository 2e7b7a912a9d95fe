#pragma once
// The spy shell link: one COM object with four faces (its identity, IShellLinkW,
// IPropertyStore, IPersistFile) sharing one reference count. Separate faces,
// rather than one class deriving from all three interfaces, let every AddRef
// and Release name the interface pointer it came through, so a test can check
// the order in which the caller let go of them.
#include <windows.h>
#include <propsys.h>
#include <shobjidl.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/doubles/shell_link_spy/json_log.h"
#include "tests/doubles/shell_link_spy/scenario.h"

namespace shell_link_spy {

struct StoredProperty {
  PROPERTYKEY key{};
  VARTYPE vt = VT_EMPTY;
  std::wstring text;  // VT_LPWSTR
  GUID clsid{};       // VT_CLSID
  bool has_value = false;
};

struct LinkState {
  std::wstring path, arguments, icon_path, working_directory, description;
  int icon_index = 0;
  WORD hotkey = 0;
  int show_command = SW_SHOWNORMAL;
  std::vector<StoredProperty> properties;            // as set
  std::vector<StoredProperty> committed_properties;  // as of the last Commit
  std::wstring current_file;
  bool dirty = false;
};

class ShellLinkObject {
 public:
  // The object with no reference yet; the class factory hands out the first.
  static ShellLinkObject* Create(Scenario scenario);

  // The face for `iid` without touching the count, or nullptr.
  void* Face(REFIID iid);

  // Hands the creator the face for `iid` with the first reference, unlogged;
  // when the object has no such face it ends here (logged "destroyed").
  void* Adopt(REFIID iid);

  HRESULT QueryInterface(const char* via, REFIID iid, void** out);
  ULONG AddRef(const char* via);
  ULONG Release(const char* via);

  // The outcome the scenario scripted for `step`; a failure also leaves an
  // error object on the thread.
  HRESULT Scripted(Step step, const GUID& iid) const;

  // A record for a call through face `via`, carrying the object's id.
  Record Rec(const char* method, const char* via) const;

  long id() const { return id_; }
  LinkState& state() { return state_; }

  // The IUnknown part that every face shares: each call goes to the object,
  // naming the face it came through.
  template <typename Interface>
  class FaceOf : public Interface {
   public:
    FaceOf(ShellLinkObject* owner, const char* name) : owner_(owner), name_(name) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) final {
      return owner_->QueryInterface(name_, iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return owner_->AddRef(name_); }
    ULONG STDMETHODCALLTYPE Release() final { return owner_->Release(name_); }

   protected:
    ShellLinkObject* const owner_;

   private:
    const char* const name_;
  };

  // Named by the file that implements each of them; not for other use.
  using IdentityFace = FaceOf<IUnknown>;

  class LinkFace final : public FaceOf<IShellLinkW> {
   public:
    using FaceOf::FaceOf;
    HRESULT STDMETHODCALLTYPE GetPath(LPWSTR file, int cch, WIN32_FIND_DATAW* find_data, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetIDList(PIDLIST_ABSOLUTE* id_list) override;
    HRESULT STDMETHODCALLTYPE SetIDList(PCIDLIST_ABSOLUTE id_list) override;
    HRESULT STDMETHODCALLTYPE GetDescription(LPWSTR name, int cch) override;
    HRESULT STDMETHODCALLTYPE SetDescription(LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE GetWorkingDirectory(LPWSTR dir, int cch) override;
    HRESULT STDMETHODCALLTYPE SetWorkingDirectory(LPCWSTR dir) override;
    HRESULT STDMETHODCALLTYPE GetArguments(LPWSTR args, int cch) override;
    HRESULT STDMETHODCALLTYPE SetArguments(LPCWSTR args) override;
    HRESULT STDMETHODCALLTYPE GetHotkey(WORD* hotkey) override;
    HRESULT STDMETHODCALLTYPE SetHotkey(WORD hotkey) override;
    HRESULT STDMETHODCALLTYPE GetShowCmd(int* show_command) override;
    HRESULT STDMETHODCALLTYPE SetShowCmd(int show_command) override;
    HRESULT STDMETHODCALLTYPE GetIconLocation(LPWSTR icon_path, int cch, int* icon_index) override;
    HRESULT STDMETHODCALLTYPE SetIconLocation(LPCWSTR icon_path, int icon_index) override;
    HRESULT STDMETHODCALLTYPE SetRelativePath(LPCWSTR relative_path, DWORD reserved) override;
    HRESULT STDMETHODCALLTYPE Resolve(HWND window, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetPath(LPCWSTR file) override;

   private:
    HRESULT SetText(Step step, const char* method, const char* field, LPCWSTR value, std::wstring LinkState::*target);
    HRESULT GetText(const char* method, const std::wstring& value, LPWSTR out, int cch);
  };

  class StoreFace final : public FaceOf<IPropertyStore> {
   public:
    using FaceOf::FaceOf;
    HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) override;
    HRESULT STDMETHODCALLTYPE GetAt(DWORD index, PROPERTYKEY* key) override;
    HRESULT STDMETHODCALLTYPE GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override;
    HRESULT STDMETHODCALLTYPE SetValue(REFPROPERTYKEY key, REFPROPVARIANT value) override;
    HRESULT STDMETHODCALLTYPE Commit() override;
  };

  class FileFace final : public FaceOf<IPersistFile> {
   public:
    using FaceOf::FaceOf;
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override;
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR file, DWORD mode) override;
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR file, BOOL remember) override;
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR file) override;
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* file) override;
  };


 private:
  explicit ShellLinkObject(Scenario scenario);
  // Logs the end of the object once; the memory stays (see Release).
  void Destroy();

  const long id_;
  const Scenario scenario_;
  std::atomic<long> refs_{0};
  std::atomic<bool> destroyed_{false};
  LinkState state_;
  IdentityFace identity_;
  LinkFace link_;
  StoreFace store_;
  FileFace file_;
};

}  // namespace shell_link_spy
