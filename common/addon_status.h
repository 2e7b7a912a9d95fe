// The status of an AddonError: Node-API's own statuses, and Unknown for any
// value the host may add later.
#pragma once

#include <cstdint>

#include "common/napi.h"

namespace zanwel {

enum class AddonStatus : int32_t {
  Ok = 0,
  InvalidArg,
  ObjectExpected,
  StringExpected,
  NameExpected,
  FunctionExpected,
  NumberExpected,
  BooleanExpected,
  ArrayExpected,
  GenericFailure,
  PendingException,
  Cancelled,
  EscapeCalledTwice,
  HandleScopeMismatch,
  CallbackScopeMismatch,
  QueueFull,
  Closing,
  BigintExpected,
  DateExpected,
  ArrayBufferExpected,
  DetachableArraybufferExpected,
  WouldDeadlock,
  NoExternalBuffersAllowed,
  Unknown,
};

// 1 to 22 stand for themselves, 0 is Ok, anything else is Unknown.
AddonStatus addon_status_from(napi_status status);

// The name that JavaScript sees as an error's `code`.
const char* addon_status_name(AddonStatus status);

}  // namespace zanwel
