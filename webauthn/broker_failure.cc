#include "webauthn/broker_failure.h"

#include <oleauto.h>

#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/platform_script.h"
#include "common/wide_string.h"
#include "webauthn/restricted_error_info.h"

namespace zanwel::webauthn {
namespace {

constexpr DWORD kNtStatusFlag = 0x10000000;

struct BstrFree {
  void operator()(wchar_t* text) const { SysFreeString(text); }
};
// Null stands for an absent text.
using OwnedBstr = std::unique_ptr<wchar_t, BstrFree>;

bool has_text(const OwnedBstr& text) { return text && SysStringLen(text.get()) > 0; }

std::wstring wide_of(const OwnedBstr& text) {
  if (!text) return std::wstring();
  return std::wstring(text.get(), SysStringLen(text.get()));
}

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComRef = std::unique_ptr<Interface, ComRelease>;

struct LibraryFree {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};
using OwnedLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree>;

struct LocalMemoryFree {
  void operator()(wchar_t* buffer) const { LocalFree(buffer); }
};
using LocalText = std::unique_ptr<wchar_t, LocalMemoryFree>;

// The restricted description when it has text, else the plain description
// of the same call (possibly absent). Null when the object has no
// restricted face.
OwnedBstr restricted_face_text(IErrorInfo& info) {
  void* face = nullptr;
  if (FAILED(info.QueryInterface(IID_IRestrictedErrorInfo_zanwel, &face)) || face == nullptr) return nullptr;
  ComRef<IRestrictedErrorInfo> restricted(static_cast<IRestrictedErrorInfo*>(face));

  BSTR description = nullptr;
  HRESULT error = S_OK;
  BSTR restricted_description = nullptr;
  BSTR capability_sid = nullptr;
  // Whatever the call reports, what it handed over is used and freed.
  restricted->GetErrorDetails(&description, &error, &restricted_description, &capability_sid);
  OwnedBstr plain(description);
  OwnedBstr restricted_text(restricted_description);
  SysFreeString(capability_sid);
  if (has_text(restricted_text)) return restricted_text;
  return plain;
}

OwnedBstr plain_description(IErrorInfo& info) {
  BSTR description = nullptr;
  const HRESULT hr = info.GetDescription(&description);
  OwnedBstr text(description);
  if (FAILED(hr)) return nullptr;
  return text;
}

// Only the captured object speaks once there is one, even when all its
// texts are empty: the message table would describe the code, not what
// the broker said went wrong.
std::wstring error_info_description(IErrorInfo& info) {
  OwnedBstr text = restricted_face_text(info);
  if (!has_text(text)) text = plain_description(info);
  return wide_of(text);
}

// NTSTATUS values folded into HRESULTs carry the flag 0x10000000; their
// texts live in ntdll.dll's message table, not in the system's.
std::wstring system_message(HRESULT hresult) {
  DWORD message_id = static_cast<DWORD>(hresult);
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
  OwnedLibrary ntdll;
  if (message_id & kNtStatusFlag) {
    message_id &= ~kNtStatusFlag;
    ntdll.reset(LoadLibraryExA("ntdll.dll", nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    if (!ntdll) return std::wstring();
    flags |= FORMAT_MESSAGE_FROM_HMODULE;
  }
  wchar_t* buffer = nullptr;
  // Wine's ntdll.dll has no message table: the variant notes what was asked.
  testing::note_format_message(flags, ntdll.get(), message_id);
  const DWORD length = FormatMessageW(flags, ntdll.get(), message_id, 0, reinterpret_cast<wchar_t*>(&buffer), 0,
                                      nullptr);
  LocalText owned(buffer);
  if (length == 0 || !owned) return std::wstring();
  return std::wstring(owned.get(), length);
}

bool is_trailing_blank(wchar_t unit) { return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20; }

void trim_end(std::wstring& text) {
  size_t end = text.size();
  while (end > 0 && is_trailing_blank(text[end - 1])) --end;
  text.erase(end);
}

std::string hex_code(HRESULT hresult) {
  char text[16] = {};
  std::snprintf(text, sizeof(text), "0x%08lX", static_cast<unsigned long>(static_cast<DWORD>(hresult)));
  return text;
}


}  // namespace

BrokerFailure BrokerFailure::capture(HRESULT hresult) {
  IErrorInfo* info = nullptr;
  // Its result says only whether there was an object, which `info` says too.
  GetErrorInfo(0, &info);
  return BrokerFailure(hresult, info);
}

BrokerFailure BrokerFailure::without_error_info(HRESULT hresult) { return BrokerFailure(hresult, nullptr); }

BrokerFailure::BrokerFailure(BrokerFailure&& other) noexcept
    : hresult_(other.hresult_), error_info_(std::exchange(other.error_info_, nullptr)) {}

BrokerFailure& BrokerFailure::operator=(BrokerFailure&& other) noexcept {
  if (this != &other) {
    if (error_info_) error_info_->Release();
    hresult_ = other.hresult_;
    error_info_ = std::exchange(other.error_info_, nullptr);
  }
  return *this;
}

BrokerFailure::~BrokerFailure() {
  if (error_info_) error_info_->Release();
}

std::string utf8_from_utf16_lossy(std::wstring_view text) {
  return *from_wide(text, UnpairedSurrogate::Replace);
}

std::string broker_failure_text(const BrokerFailure& failure) {
  std::wstring description = failure.error_info() != nullptr ? error_info_description(*failure.error_info())
                                                              : system_message(failure.hresult());
  trim_end(description);
  const std::string code = hex_code(failure.hresult());
  if (description.empty()) return code;
  return utf8_from_utf16_lossy(description) + " (" + code + ")";
}

AddonError webauthn_error(std::string_view context, std::string_view detail) {
  std::string message;
  message.reserve(context.size() + 2 + detail.size());
  message.append(context).append(": ").append(detail);
  return AddonError(AddonStatus::GenericFailure, std::move(message));
}

// `failure` is taken by value so that its error information goes only once
// the text has been built from it.
AddonError failed_call_error(std::string_view context, BrokerFailure failure) {
  const std::string detail = "WebAuthnCallFailed: " + broker_failure_text(failure);
  return webauthn_error(context, detail);
}

}  // namespace zanwel::webauthn
