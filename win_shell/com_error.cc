#include "win_shell/com_error.h"

#include <oaidl.h>
#include <oleauto.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/com_ptr.h"

namespace zanwel::win_shell {

AddonError hresult_error(const char* context, HRESULT code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(static_cast<uint32_t>(code)));
  return AddonError(AddonStatus::GenericFailure, std::string(context) + " (hr 0x" + hex + ")");
}

AddonError com_failure(const char* context, HRESULT code) {
  ComPtr<IErrorInfo> info;
  // Its own result says only whether there was an object.
  GetErrorInfo(0, info.put());
  // The error is built before `info` goes, so the object outlives the text.
  return hresult_error(context, code);
}

}  // namespace zanwel::win_shell
