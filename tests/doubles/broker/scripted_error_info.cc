#include "tests/doubles/broker/scripted_error_info.h"

#include <oleauto.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/doubles/broker/bstr_accounting.h"
#include "tests/doubles/broker/call_log.h"
#include "tests/doubles/shared/json_text.h"
#include "webauthn/restricted_error_info.h"

namespace broker_double {

namespace json = test_doubles::json;

namespace {

std::atomic<int> last_error_info_id{0};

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
      log("ErrorInfo::Release");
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
    HandedOutBstr text = hand_out_bstr(script_.description);
    *description = text.text;
    log("ErrorInfo::GetDescription", {{"bstrs", json::array({text.json})}});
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
    HandedOutBstr plain = hand_out_bstr(script_.description);
    HandedOutBstr restricted = hand_out_bstr(script_.restricted_description);
    HandedOutBstr sid = hand_out_bstr(script_.capability_sid);
    *description = plain.text;
    *error = hr_;
    *restricted_description = restricted.text;
    *capability_sid = sid.text;
    log("ErrorInfo::GetErrorDetails", {{"bstrs", json::array({plain.json, restricted.json, sid.json})}});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetReference(BSTR* reference) override { return null_text(reference); }

 private:
  ~ScriptedErrorInfo() = default;

  // Text queries are logged with the BSTRs they handed out, in the order of
  // the call log, so a test can tell that the object was read before
  // anything was freed.
  void log(const char* function, std::vector<json::Member> more = {}) const {
    std::vector<json::Member> members{{"function", json::ascii_string(function)},
                                      {"thread", json::unsigned_number(GetCurrentThreadId())},
                                      {"errorInfo", json::number(id_)}};
    members.insert(members.end(), more.begin(), more.end());
    append_log_record(json::object(members));
  }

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
