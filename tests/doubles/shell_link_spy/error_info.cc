#include "tests/doubles/shell_link_spy/error_info.h"

#include <oaidl.h>
#include <oleauto.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "tests/doubles/shell_link_spy/guids.h"
#include "tests/doubles/shell_link_spy/json_log.h"
#include "tests/doubles/shell_link_spy/module_lock.h"

namespace shell_link_spy {
namespace {

std::atomic<long> g_next_error_id{0};

class SpyErrorInfo final : public IErrorInfo {
 public:
  SpyErrorInfo(const GUID& iid, std::wstring description)
      : id_(++g_next_error_id), iid_(iid), description_(std::move(description)) {}

  long id() const { return id_; }
  const std::wstring& description() const { return description_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    bool known = SameGuid(riid, kIidUnknown) || SameGuid(riid, kIidErrorInfo);
    *out = known ? static_cast<IErrorInfo*>(this) : nullptr;
    HRESULT hr = known ? S_OK : E_NOINTERFACE;
    Append(Rec("ErrorInfo.QueryInterface").Ascii("iid", GuidText(riid).c_str()).Ascii("iidName", InterfaceName(riid)).Hr("hr", hr));
    if (known) AddRef();
    return hr;
  }

  ULONG STDMETHODCALLTYPE AddRef() override {
    long refs = ++refs_;
    if (refs == 1) LockModule();
    Append(Rec("ErrorInfo.AddRef").Int("refs", refs));
    return static_cast<ULONG>(refs);
  }

  // The memory is kept after the last release: a second release then shows
  // as refs -1 in the log instead of corrupting the heap of the test process.
  ULONG STDMETHODCALLTYPE Release() override {
    long refs = --refs_;
    Append(Rec("ErrorInfo.Release").Int("refs", refs));
    if (refs == 0) {
      Append(Rec("ErrorInfo.destroyed"));
      UnlockModule();
    }
    return static_cast<ULONG>(refs < 0 ? 0 : refs);
  }

  HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override {
    if (!guid) return E_INVALIDARG;
    *guid = iid_;
    Append(Rec("ErrorInfo.GetGUID").Hr("hr", S_OK));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override {
    return HandOut("ErrorInfo.GetSource", L"ZanwelShellLinkSpy", source);
  }

  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override {
    return HandOut("ErrorInfo.GetDescription", description_, description);
  }

  HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* help_file) override {
    return HandOut("ErrorInfo.GetHelpFile", L"", help_file);
  }

  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* context) override {
    if (!context) return E_INVALIDARG;
    *context = 0;
    Append(Rec("ErrorInfo.GetHelpContext").Hr("hr", S_OK));
    return S_OK;
  }

 private:
  Record Rec(const char* method) const {
    Record record(method);
    record.Int("errorInfo", id_);
    return record;
  }

  HRESULT HandOut(const char* method, const std::wstring& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    HRESULT hr = *out ? S_OK : E_OUTOFMEMORY;
    Append(Rec(method).Hr("hr", hr));
    return hr;
  }

  std::atomic<long> refs_{0};
  const long id_;
  const GUID iid_;
  const std::wstring description_;
};

std::wstring GeneratedDescription(const char* step, HRESULT hr, const std::wstring& detail) {
  wchar_t text[160];
  std::swprintf(text, sizeof text / sizeof text[0], L"shell link spy: %hs failed with 0x%08lX", step,
                static_cast<unsigned long>(hr));
  std::wstring description = text;
  if (!detail.empty()) description += L": " + detail;
  return description;
}

}  // namespace

void RaiseErrorInfo(const Scenario& scenario, const char* step, const GUID& iid, HRESULT hr,
                    const std::wstring& detail) {
  if (!scenario.error_info) return;
  std::wstring description =
      scenario.error_description.empty() ? GeneratedDescription(step, hr, detail) : scenario.error_description;
  // Starts with no reference: SetErrorInfo takes the only one, which the
  // caller's GetErrorInfo then owns. Every Release in the log is therefore
  // someone else's.
  auto* info = new SpyErrorInfo(iid, std::move(description));
  Record record("SetErrorInfo");
  record.Int("errorInfo", info->id()).Ascii("for", step).Hr("failure", hr).Str("description", info->description());
  Append(record);
  HRESULT set = SetErrorInfo(0, info);
  if (FAILED(set)) Append(Record("SetErrorInfo.failed").Int("errorInfo", info->id()).Hr("hr", set));
}

}  // namespace shell_link_spy
