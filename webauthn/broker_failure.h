// What a ceremony reports: the error value of every ceremony failure, and
// the text of a broker call that returned a failure code.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>
#include <string_view>

#include "common/addon_error.h"
#include "common/com_ptr.h"

namespace zanwel::webauthn {

constexpr char kRegistrationContext[] = "WebAuthn registration failed";
constexpr char kAuthenticationContext[] = "WebAuthn authentication failed";
constexpr char kInvalidResultDetail[] = "InvalidWebAuthnResult";

// One failed broker call: its code and the error information object that
// the thread held right after it, which this value owns.
class BrokerFailure {
 public:
  // Takes the thread's error information with GetErrorInfo. Call it right
  // after the failed call, before anything else runs on the thread: the
  // next COM-aware call may replace or clear that information.
  static BrokerFailure capture(HRESULT hresult);

  // A failure that carries no error information object, so that its text
  // comes from the system's message table.
  static BrokerFailure without_error_info(HRESULT hresult);

  HRESULT hresult() const { return hresult_; }
  IErrorInfo* error_info() const { return error_info_.get(); }

 private:
  explicit BrokerFailure(HRESULT hresult) : hresult_(hresult) {}

  HRESULT hresult_;
  ComPtr<IErrorInfo> error_info_;  // empty when the thread held none
};

// The failure's description and code: "<description> (0x8007000E)", or the
// code alone when there is no description. Cannot fail.
std::string broker_failure_text(const BrokerFailure& failure);

// GenericFailure with "<context>: <detail>".
AddonError webauthn_error(std::string_view context, std::string_view detail);

// The error of a failed broker call, "<context>: WebAuthnCallFailed: <text>";
// the failure, and its error information with it, is released afterwards.
AddonError failed_call_error(std::string_view context, BrokerFailure failure);

}  // namespace zanwel::webauthn
