// The few Node-API functions this test addon calls, looked up in the host
// program at load time: MinGW has no import library for node.exe, and a
// test tool does not need the product's forwarding table.
#pragma once

#define NAPI_EXTERN
#include <node_api.h>
#include <windows.h>

#define ZANWEL_TEST_WINDOWS_NAPI(X) \
  X(napi_create_function)           \
  X(napi_get_cb_info)               \
  X(napi_typeof)                    \
  X(napi_get_named_property)        \
  X(napi_set_named_property)        \
  X(napi_get_value_bool)            \
  X(napi_get_boolean)               \
  X(napi_get_value_string_utf8)     \
  X(napi_create_string_utf8)        \
  X(napi_create_uint32)             \
  X(napi_create_object)             \
  X(napi_create_array_with_length)  \
  X(napi_set_element)               \
  X(napi_get_undefined)             \
  X(napi_throw_error)

namespace zanwel::test_windows {

struct HostNodeApi {
#define ZANWEL_DECLARE(name) decltype(&::name) name = nullptr;
  ZANWEL_TEST_WINDOWS_NAPI(ZANWEL_DECLARE)
#undef ZANWEL_DECLARE

  // False when the host lacks one of them (then the addon cannot even
  // report an error, and registration returns nothing).
  bool bind() {
    HMODULE host = GetModuleHandleW(nullptr);
#define ZANWEL_BIND(name)                                                    \
  name = reinterpret_cast<decltype(&::name)>(GetProcAddress(host, #name)); \
  if (!name) return false;
    ZANWEL_TEST_WINDOWS_NAPI(ZANWEL_BIND)
#undef ZANWEL_BIND
    return true;
  }
};

}  // namespace zanwel::test_windows
