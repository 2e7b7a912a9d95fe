// IPropertyStore of the spy: records each property as set (key, type and
// value), scripts the two application-identity keys, and keeps the values as
// of the last Commit for the file Save writes.
#include "tests/doubles/shell_link_spy/shell_link_object.h"

#include <oleauto.h>

#include <cstring>

#include "tests/doubles/shell_link_spy/guids.h"

namespace shell_link_spy {
namespace {

constexpr char kVia[] = "IPropertyStore";

bool SameKey(const PROPERTYKEY& a, const PROPERTYKEY& b) { return SameGuid(a.fmtid, b.fmtid) && a.pid == b.pid; }

const char* KeyName(const PROPERTYKEY& key) {
  if (!SameGuid(key.fmtid, kFmtidAppUserModel)) return nullptr;
  if (key.pid == kPidAppUserModelId) return "System.AppUserModel.ID";
  if (key.pid == kPidToastActivatorClsid) return "System.AppUserModel.ToastActivatorCLSID";
  return nullptr;
}

// The step a key's SetValue is scripted by; kCount for keys with no script.
Step SetValueStep(const PROPERTYKEY& key) {
  if (!SameGuid(key.fmtid, kFmtidAppUserModel)) return Step::kCount;
  if (key.pid == kPidAppUserModelId) return Step::kSetValueAppUserModelId;
  if (key.pid == kPidToastActivatorClsid) return Step::kSetValueToastActivatorClsid;
  return Step::kCount;
}

StoredProperty Store(const PROPERTYKEY& key, const PROPVARIANT& value) {
  StoredProperty stored;
  stored.key = key;
  stored.vt = value.vt;
  if (value.vt == VT_LPWSTR && value.pwszVal) {
    stored.text = value.pwszVal;
    stored.has_value = true;
  } else if (value.vt == VT_CLSID && value.puuid) {
    stored.clsid = *value.puuid;
    stored.has_value = true;
  }
  return stored;
}

std::string KeyJson(REFPROPERTYKEY key) {
  return json::object({{"fmtid", json::guid(&key.fmtid)}, {"pid", json::unsigned_number(key.pid)}});
}

// The value as the log shows it: a string for VT_LPWSTR and VT_BSTR, the GUID
// text for VT_CLSID, a number for the common integer types, else null.
std::string ValueJson(const PROPVARIANT& value) {
  switch (value.vt) {
    case VT_LPWSTR: return json::wide_string(value.pwszVal);
    case VT_BSTR: return value.bstrVal ? json::wide_string(value.bstrVal, SysStringLen(value.bstrVal)) : "null";
    case VT_CLSID: return json::guid(value.puuid);
    case VT_BOOL: return value.boolVal ? "true" : "false";
    case VT_I4: return std::to_string(value.lVal);
    case VT_UI4: return std::to_string(value.ulVal);
    default: return "null";
  }
}

HRESULT Fill(const StoredProperty& stored, PROPVARIANT* out) {
  if (!stored.has_value) return S_OK;
  if (stored.vt == VT_LPWSTR) {
    size_t bytes = (stored.text.size() + 1) * sizeof(wchar_t);
    auto* text = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (!text) return E_OUTOFMEMORY;
    std::memcpy(text, stored.text.c_str(), bytes);
    out->vt = VT_LPWSTR;
    out->pwszVal = text;
  } else if (stored.vt == VT_CLSID) {
    auto* clsid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
    if (!clsid) return E_OUTOFMEMORY;
    *clsid = stored.clsid;
    out->vt = VT_CLSID;
    out->puuid = clsid;
  }
  return S_OK;
}

}  // namespace

using Face = ShellLinkObject::StoreFace;

HRESULT Face::GetCount(DWORD* count) {
  HRESULT hr = count ? S_OK : E_POINTER;
  if (count) *count = static_cast<DWORD>(owner_->state().properties.size());
  Append(owner_->Rec("GetCount", kVia).Hr("hr", hr));
  return hr;
}

HRESULT Face::GetAt(DWORD index, PROPERTYKEY* key) {
  const auto& properties = owner_->state().properties;
  HRESULT hr = !key ? E_POINTER : index < properties.size() ? S_OK : E_INVALIDARG;
  if (SUCCEEDED(hr)) *key = properties[index].key;
  Append(owner_->Rec("GetAt", kVia).Int("index", index).Hr("hr", hr));
  return hr;
}

HRESULT Face::GetValue(REFPROPERTYKEY key, PROPVARIANT* value) {
  HRESULT hr = value ? S_OK : E_POINTER;
  if (value) {
    PropVariantInit(value);
    for (const auto& stored : owner_->state().properties) {
      if (SameKey(stored.key, key)) hr = Fill(stored, value);
    }
  }
  Append(owner_->Rec("GetValue", kVia)
             .Json("key", KeyJson(key))
             .Ascii("keyName", KeyName(key))
             .Hr("hr", hr));
  return hr;
}

HRESULT Face::SetValue(REFPROPERTYKEY key, REFPROPVARIANT value) {
  Step step = SetValueStep(key);
  HRESULT hr = step == Step::kCount ? S_OK : owner_->Scripted(step, kIidPropertyStore);
  if (SUCCEEDED(hr)) {
    auto& properties = owner_->state().properties;
    StoredProperty stored = Store(key, value);
    bool replaced = false;
    for (auto& existing : properties) {
      if (SameKey(existing.key, key)) {
        existing = stored;
        replaced = true;
      }
    }
    if (!replaced) properties.push_back(stored);
    owner_->state().dirty = true;
  }
  Append(owner_->Rec("SetValue", kVia)
             .Json("key", KeyJson(key))
             .Ascii("keyName", KeyName(key))
             .Int("vt", value.vt)
             .Json("value", ValueJson(value))
             .Hr("hr", hr));
  return hr;
}

HRESULT Face::Commit() {
  HRESULT hr = owner_->Scripted(Step::kCommit, kIidPropertyStore);
  if (SUCCEEDED(hr)) owner_->state().committed_properties = owner_->state().properties;
  Append(owner_->Rec("Commit", kVia).Hr("hr", hr));
  return hr;
}

}  // namespace shell_link_spy
