#include "common/addon_status.h"

#include <iterator>

namespace zanwel {
namespace {

// Keep in step with AddonStatus: indexed by its value.
constexpr const char* kStatusNames[] = {
    "Ok",
    "InvalidArg",
    "ObjectExpected",
    "StringExpected",
    "NameExpected",
    "FunctionExpected",
    "NumberExpected",
    "BooleanExpected",
    "ArrayExpected",
    "GenericFailure",
    "PendingException",
    "Cancelled",
    "EscapeCalledTwice",
    "HandleScopeMismatch",
    "CallbackScopeMismatch",
    "QueueFull",
    "Closing",
    "BigintExpected",
    "DateExpected",
    "ArrayBufferExpected",
    "DetachableArraybufferExpected",
    "WouldDeadlock",
    "NoExternalBuffersAllowed",
    "Unknown",
};
static_assert(std::size(kStatusNames) == static_cast<size_t>(AddonStatus::Unknown) + 1,
              "every AddonStatus needs its name");
static_assert(static_cast<int>(napi_no_external_buffers_allowed) ==
                  static_cast<int>(AddonStatus::NoExternalBuffersAllowed),
              "AddonStatus follows napi_status");

}  // namespace

AddonStatus addon_status_from(napi_status status) {
  const auto value = static_cast<int32_t>(status);
  if (value >= 0 && value <= static_cast<int32_t>(AddonStatus::NoExternalBuffersAllowed)) {
    return static_cast<AddonStatus>(value);
  }
  return AddonStatus::Unknown;
}

const char* addon_status_name(AddonStatus status) {
  const auto index = static_cast<size_t>(status);
  return index < std::size(kStatusNames) ? kStatusNames[index] : "Unknown";
}

}  // namespace zanwel
