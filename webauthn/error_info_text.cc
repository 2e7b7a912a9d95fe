#include "webauthn/error_info_text.h"

#include <oleauto.h>

#include "common/com_ptr.h"
#include "common/unique_handle.h"
#include "webauthn/restricted_error_info.h"

namespace zanwel::webauthn {
namespace {

// Empty stands for an absent text.
using OwnedBstr = UniqueAny<BSTR, &SysFreeString>;

bool has_text(const OwnedBstr& text) { return text && SysStringLen(text.get()) > 0; }

std::wstring wide_of(const OwnedBstr& text) {
  if (!text) return std::wstring();
  return std::wstring(text.get(), SysStringLen(text.get()));
}

// The restricted description when it has text, else the plain description
// of the same call (possibly absent). Absent when the object has no
// restricted face.
OwnedBstr restricted_face_text(IErrorInfo& info) {
  ComPtr<IRestrictedErrorInfo> restricted;
  if (FAILED(info.QueryInterface(IID_IRestrictedErrorInfo_zanwel, restricted.put_void())) || !restricted) {
    return OwnedBstr();
  }

  OwnedBstr plain;
  HRESULT error = S_OK;
  OwnedBstr restricted_text;
  OwnedBstr capability_sid;
  // Whatever the call reports, what it handed over is used and freed.
  restricted->GetErrorDetails(plain.put(), &error, restricted_text.put(), capability_sid.put());
  if (has_text(restricted_text)) return restricted_text;
  return plain;
}

OwnedBstr plain_description(IErrorInfo& info) {
  OwnedBstr text;
  if (FAILED(info.GetDescription(text.put()))) return OwnedBstr();
  return text;
}

}  // namespace

// Only the captured object speaks once there is one, even when all its
// texts are empty: the message table would describe the code, not what
// the broker said went wrong.
std::wstring error_info_description(IErrorInfo& info) {
  OwnedBstr text = restricted_face_text(info);
  if (!has_text(text)) text = plain_description(info);
  return wide_of(text);
}

}  // namespace zanwel::webauthn
