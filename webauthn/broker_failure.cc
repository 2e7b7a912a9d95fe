#include "webauthn/broker_failure.h"

#include <cstdio>
#include <utility>

#include "common/wide_string.h"
#include "webauthn/error_info_text.h"
#include "webauthn/system_message.h"

namespace zanwel::webauthn {
namespace {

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

// A description may carry an unpaired surrogate; it becomes U+FFFD rather
// than costing the whole text.
std::string utf8_from_utf16_lossy(std::wstring_view text) {
  return *from_wide(text, UnpairedSurrogate::Replace);
}

}  // namespace

BrokerFailure BrokerFailure::capture(HRESULT hresult) {
  BrokerFailure failure(hresult);
  // Its result says only whether there was an object, which the owner says too.
  GetErrorInfo(0, failure.error_info_.put());
  return failure;
}

BrokerFailure BrokerFailure::without_error_info(HRESULT hresult) { return BrokerFailure(hresult); }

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
