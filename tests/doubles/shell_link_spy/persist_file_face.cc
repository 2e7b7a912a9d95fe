// IPersistFile of the spy. A successful Save writes a small JSON file of what
// the link holds, so a test sees a file appear where the caller asked; the
// real .lnk format is checked against Wine's own shell link instead.
#include "tests/doubles/shell_link_spy/shell_link_object.h"

#include <cstring>

#include "tests/doubles/shared/unique_handle.h"
#include "tests/doubles/shell_link_spy/guids.h"

namespace shell_link_spy {
namespace {

constexpr char kVia[] = "IPersistFile";

std::string PropertyJson(const StoredProperty& p) {
  std::string value = json::null();
  if (p.has_value && p.vt == VT_LPWSTR) value = json::wide_string(p.text);
  if (p.has_value && p.vt == VT_CLSID) value = json::guid(&p.clsid);
  return json::object({{"fmtid", json::guid(&p.key.fmtid)},
                       {"pid", json::unsigned_number(p.key.pid)},
                       {"vt", json::unsigned_number(p.vt)},
                       {"value", value}});
}

// Only committed properties go into the file, as with the real shell link.
std::string FileContent(const LinkState& s) {
  std::vector<std::string> properties;
  for (const auto& p : s.committed_properties) properties.push_back(PropertyJson(p));
  return json::object({{"shellLinkSpy", json::boolean(true)},
                       {"path", json::wide_string(s.path)},
                       {"arguments", json::wide_string(s.arguments)},
                       {"workingDirectory", json::wide_string(s.working_directory)},
                       {"description", json::wide_string(s.description)},
                       {"iconPath", json::wide_string(s.icon_path)},
                       {"iconIndex", json::number(s.icon_index)},
                       {"properties", json::array(properties)}}) +
         "\n";
}

HRESULT WriteWholeFile(const wchar_t* path, const std::string& content) {
  test_doubles::UniqueHandle file(
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return HRESULT_FROM_WIN32(GetLastError());
  DWORD written = 0;
  if (!WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
    return HRESULT_FROM_WIN32(GetLastError());
  }
  return S_OK;
}

}  // namespace

using Face = ShellLinkObject::FileFace;

HRESULT Face::GetClassID(CLSID* clsid) {
  HRESULT hr = clsid ? S_OK : E_POINTER;
  if (clsid) *clsid = kClsidShellLink;
  Append(owner_->Rec("GetClassID", kVia).Hr("hr", hr));
  return hr;
}

HRESULT Face::IsDirty() {
  HRESULT hr = owner_->state().dirty ? S_OK : S_FALSE;
  Append(owner_->Rec("IsDirty", kVia).Hr("hr", hr));
  return hr;
}

HRESULT Face::Load(LPCOLESTR file, DWORD mode) {
  Append(owner_->Rec("Load", kVia).Str("path", file).Int("mode", mode).Hr("hr", E_NOTIMPL));
  return E_NOTIMPL;
}

HRESULT Face::Save(LPCOLESTR file, BOOL remember) {
  HRESULT hr = owner_->Scripted(Step::kSave, kIidPersistFile);
  bool written = false;
  // Saving "to the current file" (NULL) is not something the module does.
  if (SUCCEEDED(hr) && !file) hr = E_INVALIDARG;
  if (SUCCEEDED(hr)) {
    HRESULT write = WriteWholeFile(file, FileContent(owner_->state()));
    written = SUCCEEDED(write);
    if (FAILED(write)) hr = write;
  }
  if (written) {
    owner_->state().dirty = false;
    if (remember) owner_->state().current_file = file;
  }
  Append(owner_->Rec("Save", kVia).Str("path", file).Int("fRemember", remember).Bool("written", written).Hr("hr", hr));
  return hr;
}

HRESULT Face::SaveCompleted(LPCOLESTR file) {
  Append(owner_->Rec("SaveCompleted", kVia).Str("path", file).Hr("hr", S_OK));
  return S_OK;
}

HRESULT Face::GetCurFile(LPOLESTR* file) {
  HRESULT hr = E_POINTER;
  if (file) {
    *file = nullptr;
    const std::wstring& current = owner_->state().current_file;
    hr = E_FAIL;
    if (!current.empty()) {
      size_t bytes = (current.size() + 1) * sizeof(wchar_t);
      *file = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
      hr = *file ? S_OK : E_OUTOFMEMORY;
      if (*file) std::memcpy(*file, current.c_str(), bytes);
    }
  }
  Append(owner_->Rec("GetCurFile", kVia).Hr("hr", hr));
  return hr;
}

}  // namespace shell_link_spy
