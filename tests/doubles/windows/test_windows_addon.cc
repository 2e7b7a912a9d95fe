// test_windows.node: lets a test create and inspect windows owned by its
// own node.exe process, which is what the module's parent-window choice
// looks at first. Windows live on the JS thread; every call pumps that
// thread's messages so Wine's activation and focus changes take effect.
#include <string>

#include "tests/doubles/windows/foreground.h"
#include "tests/doubles/windows/handle_text.h"
#include "tests/doubles/windows/host_node_api.h"
#include "tests/doubles/windows/process_windows.h"
#include "tests/doubles/windows/test_window.h"

namespace zanwel::test_windows {
namespace {

HostNodeApi api;

napi_value undefined(napi_env env) {
  napi_value result = nullptr;
  api.napi_get_undefined(env, &result);
  return result;
}

napi_value fail(napi_env env, const std::string& message) {
  api.napi_throw_error(env, nullptr, message.c_str());
  return nullptr;
}

napi_value string_value(napi_env env, const std::string& text) {
  napi_value result = nullptr;
  api.napi_create_string_utf8(env, text.data(), text.size(), &result);
  return result;
}

napi_value handle_value(napi_env env, HWND hwnd) { return string_value(env, handle_to_decimal(hwnd)); }

napi_value boolean_value(napi_env env, bool value) {
  napi_value result = nullptr;
  api.napi_get_boolean(env, value, &result);
  return result;
}

napi_value first_argument(napi_env env, napi_callback_info info) {
  size_t argc = 1;
  napi_value argv[1] = {nullptr};
  api.napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr);
  return argc >= 1 ? argv[0] : nullptr;
}

std::optional<HWND> handle_argument(napi_env env, napi_callback_info info) {
  napi_value value = first_argument(env, info);
  napi_valuetype type = napi_undefined;
  if (!value || api.napi_typeof(env, value, &type) != napi_ok || type != napi_string) return std::nullopt;
  char text[32] = {};
  size_t length = 0;
  if (api.napi_get_value_string_utf8(env, value, text, sizeof(text), &length) != napi_ok) return std::nullopt;
  return decimal_to_handle(std::string(text, length));
}

napi_value create_window(napi_env env, napi_callback_info info) {
  bool visible = false;
  napi_value options = first_argument(env, info);
  napi_valuetype type = napi_undefined;
  if (options && api.napi_typeof(env, options, &type) == napi_ok && type == napi_object) {
    napi_value flag = nullptr;
    if (api.napi_get_named_property(env, options, "visible", &flag) == napi_ok) {
      api.napi_get_value_bool(env, flag, &visible);  // anything but a boolean means hidden
    }
  }
  HWND hwnd = create_test_window(visible);
  if (!hwnd) return fail(env, "CreateWindowExW failed: " + std::to_string(GetLastError()));
  return handle_value(env, hwnd);
}

napi_value destroy_window(napi_env env, napi_callback_info info) {
  std::optional<HWND> hwnd = handle_argument(env, info);
  if (!hwnd) return fail(env, "destroyWindow expects a decimal window handle string");
  pump_pending_messages();
  if (!DestroyWindow(*hwnd)) return fail(env, "DestroyWindow failed: " + std::to_string(GetLastError()));
  pump_pending_messages();
  return undefined(env);
}

napi_value get_foreground_window(napi_env env, napi_callback_info) {
  pump_pending_messages();
  return handle_value(env, GetForegroundWindow());
}

napi_value get_desktop_window(napi_env env, napi_callback_info) { return handle_value(env, GetDesktopWindow()); }

napi_value set_foreground(napi_env env, napi_callback_info info) {
  std::optional<HWND> hwnd = handle_argument(env, info);
  if (!hwnd) return fail(env, "setForeground expects a decimal window handle string");
  return handle_value(env, bring_to_foreground(*hwnd));
}

napi_value is_window(napi_env env, napi_callback_info info) {
  std::optional<HWND> hwnd = handle_argument(env, info);
  if (!hwnd) return fail(env, "isWindow expects a decimal window handle string");
  pump_pending_messages();
  return boolean_value(env, IsWindow(*hwnd) != FALSE);
}

napi_value window_process_id(napi_env env, napi_callback_info info) {
  std::optional<HWND> hwnd = handle_argument(env, info);
  if (!hwnd) return fail(env, "windowProcessId expects a decimal window handle string");
  DWORD owner = 0;
  GetWindowThreadProcessId(*hwnd, &owner);
  napi_value result = nullptr;
  api.napi_create_uint32(env, owner, &result);
  return result;
}

napi_value current_process_windows(napi_env env, napi_callback_info) {
  pump_pending_messages();
  const std::vector<ProcessWindow> windows = top_level_windows_of(GetCurrentProcessId());
  napi_value list = nullptr;
  api.napi_create_array_with_length(env, windows.size(), &list);
  for (size_t i = 0; i < windows.size(); ++i) {
    napi_value entry = nullptr;
    api.napi_create_object(env, &entry);
    api.napi_set_named_property(env, entry, "hwnd", handle_value(env, windows[i].hwnd));
    api.napi_set_named_property(env, entry, "visible", boolean_value(env, windows[i].visible));
    api.napi_set_element(env, list, static_cast<uint32_t>(i), entry);
  }
  return list;
}

void export_function(napi_env env, napi_value exports, const char* name, napi_callback callback) {
  napi_value fn = nullptr;
  api.napi_create_function(env, name, NAPI_AUTO_LENGTH, callback, nullptr, &fn);
  api.napi_set_named_property(env, exports, name, fn);
}

}  // namespace
}  // namespace zanwel::test_windows

extern "C" __declspec(dllexport) napi_value napi_register_module_v1(napi_env env, napi_value exports) {
  using namespace zanwel::test_windows;
  if (!api.bind()) return nullptr;
  export_function(env, exports, "createWindow", create_window);
  export_function(env, exports, "destroyWindow", destroy_window);
  export_function(env, exports, "getForegroundWindow", get_foreground_window);
  export_function(env, exports, "getDesktopWindow", get_desktop_window);
  export_function(env, exports, "setForeground", set_foreground);
  export_function(env, exports, "isWindow", is_window);
  export_function(env, exports, "windowProcessId", window_process_id);
  export_function(env, exports, "currentProcessWindows", current_process_windows);
  return exports;
}
