#include "win_shell/com_error.h"

#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace zanwel::win_shell {

ComPtr<IErrorInfo> take_error_info() {
  ComPtr<IErrorInfo> info;
  // Its own result says only whether there was an object.
  GetErrorInfo(0, info.put());
  return info;
}

AddonError hresult_error(const char* context, HRESULT code, ComPtr<IErrorInfo> error_info) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(static_cast<uint32_t>(code)));
  AddonError error(AddonStatus::GenericFailure, std::string(context) + " (hr 0x" + hex + ")");
  error_info.reset();
  return error;
}

AddonError com_failure(const char* context, HRESULT code) {
  ComPtr<IErrorInfo> info = take_error_info();
  return hresult_error(context, code, std::move(info));
}

}  // namespace zanwel::win_shell
