#include "tests/doubles/broker/scripted_error_info.h"

#include <oleauto.h>

#include <atomic>

#include "tests/doubles/broker/call_log.h"
#include "tests/doubles/shared/json_text.h"
#include "webauthn/restricted_error_info.h"

namespace broker_double {

namespace json = test_doubles::json;

namespace {

std::atomic<int> last_error_info_id{0};

BSTR copy_or_null(const std::optional<std::wstring>& text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
}

// One object with both faces, as the system's own restricted error objects
// have; the plain kind answers only IErrorInfo.
class ScriptedErrorInfo final : public IErrorInfo, public IRestrictedErrorInfo {
 public:
  ScriptedErrorInfo(const ErrorInfoScript& script, HRESULT hr, int id) : script_(script), hr_(hr), id_(id) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IErrorInfo)) {
      *object = static_cast<IErrorInfo*>(this);
    } else if (IsEqualIID(iid, IID_IRestrictedErrorInfo_zanwel) && script_.kind == ErrorInfoKind::Restricted) {
      *object = static_cast<IRestrictedErrorInfo*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references_;
    if (left == 0) {
      append_log_record(json::object({{"function", json::ascii_string("ErrorInfo::Release")},
                                      {"thread", json::unsigned_number(GetCurrentThreadId())},
                                      {"errorInfo", json::number(id_)}}));
      delete this;
    }
    return left;
  }

  // IErrorInfo
  HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override {
    if (!guid) return E_POINTER;
    *guid = GUID_NULL;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override { return null_text(source); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override {
    if (!description) return E_POINTER;
    *description = copy_or_null(script_.description);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* help_file) override { return null_text(help_file); }
  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* context) override {
    if (!context) return E_POINTER;
    *context = 0;
    return S_OK;
  }

  // IRestrictedErrorInfo
  HRESULT STDMETHODCALLTYPE GetErrorDetails(BSTR* description, HRESULT* error, BSTR* restricted_description,
                                            BSTR* capability_sid) override {
    if (!description || !error || !restricted_description || !capability_sid) return E_POINTER;
    *description = copy_or_null(script_.description);
    *error = hr_;
    *restricted_description = copy_or_null(script_.restricted_description);
    *capability_sid = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetReference(BSTR* reference) override { return null_text(reference); }

 private:
  ~ScriptedErrorInfo() = default;

  static HRESULT null_text(BSTR* text) {
    if (!text) return E_POINTER;
    *text = nullptr;
    return S_OK;
  }

  ErrorInfoScript script_;
  HRESULT hr_;
  int id_;
  std::atomic<ULONG> references_{1};
};

}  // namespace

int set_scripted_error_info(const ErrorInfoScript& script, HRESULT hr) {
  if (script.kind == ErrorInfoKind::None) return 0;
  int id = ++last_error_info_id;
  auto* object = new ScriptedErrorInfo(script, hr, id);
  SetErrorInfo(0, object);  // takes its own reference
  object->Release();
  return id;
}

}  // namespace broker_double
