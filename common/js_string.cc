#include "common/js_string.h"

#include <utility>

namespace zanwel {

napi_status read_js_string(napi_env env, napi_value value, std::string* text) {
  text->clear();
  size_t length = 0;
  napi_status status = napi_get_value_string_utf8(env, value, nullptr, 0, &length);
  if (status != napi_ok) return status;
  // One byte more for the terminator that the host always writes.
  std::string bytes(length + 1, '\0');
  size_t written = 0;
  status = napi_get_value_string_utf8(env, value, bytes.data(), bytes.size(), &written);
  if (status != napi_ok) return status;
  bytes.resize(written < length ? written : length);
  *text = std::move(bytes);
  return napi_ok;
}

}  // namespace zanwel
