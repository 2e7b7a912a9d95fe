// IShellLinkW of the spy: the setters the module calls are scripted and
// logged; the getters read back what was set so a caller that checks its own
// work sees it.
#include "tests/doubles/shell_link_spy/shell_link_object.h"

#include "tests/doubles/shell_link_spy/guids.h"

namespace shell_link_spy {
namespace {

constexpr char kVia[] = "IShellLinkW";

const wchar_t* OrEmpty(LPCWSTR text) { return text ? text : L""; }

HRESULT CopyOut(const std::wstring& value, LPWSTR out, int cch) {
  if (!out || cch <= 0) return E_INVALIDARG;
  size_t count = value.size() < static_cast<size_t>(cch - 1) ? value.size() : static_cast<size_t>(cch - 1);
  value.copy(out, count);
  out[count] = L'\0';
  return S_OK;
}

// The hotkey and the show command are only kept: read back as set, never
// scripted.
template <typename Value>
HRESULT GetKept(ShellLinkObject* owner, const char* method, Value kept, Value* out) {
  HRESULT hr = out ? S_OK : E_INVALIDARG;
  if (out) *out = kept;
  Append(owner->Rec(method, kVia).Hr("hr", hr));
  return hr;
}

template <typename Value>
HRESULT SetKept(ShellLinkObject* owner, const char* method, const char* field, Value value, Value LinkState::*kept) {
  owner->state().*kept = value;
  Append(owner->Rec(method, kVia).Int(field, value).Hr("hr", S_OK));
  return S_OK;
}

}  // namespace

using Face = ShellLinkObject::LinkFace;

HRESULT Face::SetText(Step step, const char* method, const char* field, LPCWSTR value,
                      std::wstring LinkState::*target) {
  HRESULT hr = owner_->Scripted(step, kIidShellLinkW);
  if (SUCCEEDED(hr)) {
    owner_->state().*target = OrEmpty(value);
    owner_->state().dirty = true;
  }
  Append(owner_->Rec(method, kVia).Str(field, value).Hr("hr", hr));
  return hr;
}

HRESULT Face::GetText(const char* method, const std::wstring& value, LPWSTR out, int cch) {
  HRESULT hr = CopyOut(value, out, cch);
  Append(owner_->Rec(method, kVia).Int("cch", cch).Hr("hr", hr));
  return hr;
}

HRESULT Face::SetPath(LPCWSTR file) { return SetText(Step::kSetPath, "SetPath", "path", file, &LinkState::path); }

HRESULT Face::SetArguments(LPCWSTR args) {
  return SetText(Step::kSetArguments, "SetArguments", "arguments", args, &LinkState::arguments);
}

HRESULT Face::SetWorkingDirectory(LPCWSTR dir) {
  return SetText(Step::kSetWorkingDirectory, "SetWorkingDirectory", "dir", dir, &LinkState::working_directory);
}

HRESULT Face::SetDescription(LPCWSTR name) {
  return SetText(Step::kSetDescription, "SetDescription", "description", name, &LinkState::description);
}

HRESULT Face::SetIconLocation(LPCWSTR icon_path, int icon_index) {
  HRESULT hr = owner_->Scripted(Step::kSetIconLocation, kIidShellLinkW);
  if (SUCCEEDED(hr)) {
    owner_->state().icon_path = OrEmpty(icon_path);
    owner_->state().icon_index = icon_index;
    owner_->state().dirty = true;
  }
  Append(owner_->Rec("SetIconLocation", kVia).Str("path", icon_path).Int("index", icon_index).Hr("hr", hr));
  return hr;
}

HRESULT Face::GetPath(LPWSTR file, int cch, WIN32_FIND_DATAW* find_data, DWORD flags) {
  if (find_data) *find_data = WIN32_FIND_DATAW{};
  return GetText("GetPath", owner_->state().path, file, cch);
}

HRESULT Face::GetDescription(LPWSTR name, int cch) {
  return GetText("GetDescription", owner_->state().description, name, cch);
}

HRESULT Face::GetWorkingDirectory(LPWSTR dir, int cch) {
  return GetText("GetWorkingDirectory", owner_->state().working_directory, dir, cch);
}

HRESULT Face::GetArguments(LPWSTR args, int cch) {
  return GetText("GetArguments", owner_->state().arguments, args, cch);
}

HRESULT Face::GetIconLocation(LPWSTR icon_path, int cch, int* icon_index) {
  if (icon_index) *icon_index = owner_->state().icon_index;
  return GetText("GetIconLocation", owner_->state().icon_path, icon_path, cch);
}

HRESULT Face::GetHotkey(WORD* hotkey) { return GetKept(owner_, "GetHotkey", owner_->state().hotkey, hotkey); }

HRESULT Face::SetHotkey(WORD hotkey) { return SetKept(owner_, "SetHotkey", "hotkey", hotkey, &LinkState::hotkey); }

HRESULT Face::GetShowCmd(int* show_command) {
  return GetKept(owner_, "GetShowCmd", owner_->state().show_command, show_command);
}

HRESULT Face::SetShowCmd(int show_command) {
  return SetKept(owner_, "SetShowCmd", "showCmd", show_command, &LinkState::show_command);
}

HRESULT Face::GetIDList(PIDLIST_ABSOLUTE* id_list) {
  if (id_list) *id_list = nullptr;
  Append(owner_->Rec("GetIDList", kVia).Hr("hr", E_NOTIMPL));
  return E_NOTIMPL;
}

HRESULT Face::SetIDList(PCIDLIST_ABSOLUTE id_list) {
  Append(owner_->Rec("SetIDList", kVia).Hr("hr", E_NOTIMPL));
  return E_NOTIMPL;
}

HRESULT Face::SetRelativePath(LPCWSTR relative_path, DWORD reserved) {
  Append(owner_->Rec("SetRelativePath", kVia).Str("path", relative_path).Hr("hr", E_NOTIMPL));
  return E_NOTIMPL;
}

HRESULT Face::Resolve(HWND window, DWORD flags) {
  Append(owner_->Rec("Resolve", kVia).Int("flags", flags).Hr("hr", E_NOTIMPL));
  return E_NOTIMPL;
}

}  // namespace shell_link_spy
