// The error value of both modules, and how it reaches JavaScript.
#pragma once

#include <string>
#include <utility>

#include "common/addon_status.h"
#include "common/napi.h"

namespace zanwel {

struct AddonError {
  AddonStatus status = AddonStatus::GenericFailure;
  std::string message;

  AddonError(AddonStatus status, std::string message) : status(status), message(std::move(message)) {}
  AddonError(napi_status status, std::string message)
      : status(addon_status_from(status)), message(std::move(message)) {}
};

template <typename T>
class Expected;

// A JavaScript Error with the status name as `code` and the text as `message`.
Expected<napi_value> to_js_error(napi_env env, const AddonError& error);

// Throws from a JavaScript callback. A status of PendingException throws
// nothing: the exception is already on its way. An exception that is pending
// anyway (a getter that threw, say) is thrown again in place of ours, since
// it tells the caller more than our error would.
void throw_addon_error(napi_env env, const AddonError& error);

}  // namespace zanwel
