// The steps that both ceremonies take alike around their broker call:
// refusing a call that cannot be made, and making one, from the call to
// the outcome copied out of its record.
#pragma once

#include <windows.h>

#include <string_view>
#include <type_traits>
#include <utility>

#include "common/expected.h"
#include "webauthn/broker_binding.h"
#include "webauthn/broker_failure.h"
#include "webauthn/broker_record.h"

namespace zanwel::webauthn {

// Nothing when the ceremony can call the broker; otherwise the error that
// it reports in place of a broker's answer: the library is missing
// (0x8007007E), or it lacks the ceremony's call or the free function of
// that call's record (0x8007007F).
// A ceremony whose record could not be freed is never started, so a
// returned record is always released.
template <typename Call, typename Record>
Expected<void> ceremony_precondition(std::string_view context, Call call, void(WINAPI* free_function)(Record*)) {
  HRESULT refused = unbound_broker_hresult(reinterpret_cast<const void*>(call));
  if (refused == S_OK) refused = unbound_broker_hresult(reinterpret_cast<const void*>(free_function));
  if (refused != S_OK) return failed_call_error(context, BrokerFailure::without_error_info(refused));
  return Success{};
}

// Runs `call` with the out-parameter of the broker's record and copies the
// outcome out of that record with `convert`, which gives none for an
// invalid record. Fails with the context and the captured failure when the
// call does, or InvalidWebAuthnResult when no valid record came.
template <typename Record, typename Call, typename Convert>
auto call_broker(std::string_view context, void(WINAPI* free_function)(Record*), Call call, Convert convert)
    -> Expected<typename std::invoke_result_t<Convert&, const Record&>::value_type> {
  Record* returned = nullptr;
  const HRESULT hr = call(&returned);
  // A broker may hand back a record even with a failure code; it is freed
  // on every path, and only after the error information has been taken.
  BrokerRecord<Record> record = take_broker_record(returned, free_function);
  if (FAILED(hr)) return failed_call_error(context, BrokerFailure::capture(hr));
  if (!record) return webauthn_error(context, kInvalidResultDetail);

  auto outcome = convert(*record.get());
  // Everything the outcome needs has been copied out of the record.
  record.reset();
  if (!outcome) return webauthn_error(context, kInvalidResultDetail);
  return std::move(*outcome);
}

}  // namespace zanwel::webauthn
