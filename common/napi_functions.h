// Every Node-API function the modules call, with its parameter list and the
// argument list that forwards it. The table, the forwarders and the
// fallbacks are all generated from this one list, so a function that is
// used is always bound. The compiler checks each line against the host's
// own declaration.
#pragma once

#define ZANWEL_NAPI_FUNCTIONS(X)                                                                                   \
  X(napi_create_function,                                                                                          \
    (napi_env env, const char* utf8name, size_t length, napi_callback cb, void* data, napi_value* result),         \
    (env, utf8name, length, cb, data, result))                                                                     \
  X(napi_get_cb_info,                                                                                              \
    (napi_env env, napi_callback_info cbinfo, size_t* argc, napi_value* argv, napi_value* this_arg, void** data),   \
    (env, cbinfo, argc, argv, this_arg, data))                                                                     \
  X(napi_typeof, (napi_env env, napi_value value, napi_valuetype* result), (env, value, result))                   \
  X(napi_get_named_property, (napi_env env, napi_value object, const char* utf8name, napi_value* result),          \
    (env, object, utf8name, result))                                                                               \
  X(napi_get_property, (napi_env env, napi_value object, napi_value key, napi_value* result),                      \
    (env, object, key, result))                                                                                    \
  X(napi_set_named_property, (napi_env env, napi_value object, const char* utf8name, napi_value value),            \
    (env, object, utf8name, value))                                                                                \
  X(napi_set_property, (napi_env env, napi_value object, napi_value key, napi_value value),                        \
    (env, object, key, value))                                                                                     \
  X(napi_get_element, (napi_env env, napi_value object, uint32_t index, napi_value* result),                       \
    (env, object, index, result))                                                                                  \
  X(napi_is_array, (napi_env env, napi_value value, bool* result), (env, value, result))                           \
  X(napi_is_buffer, (napi_env env, napi_value value, bool* result), (env, value, result))                          \
  X(napi_get_buffer_info, (napi_env env, napi_value value, void** data, size_t* length),                           \
    (env, value, data, length))                                                                                    \
  X(napi_create_external_buffer,                                                                                   \
    (napi_env env, size_t length, void* data, node_api_basic_finalize finalize_cb, void* finalize_hint,            \
     napi_value* result),                                                                                          \
    (env, length, data, finalize_cb, finalize_hint, result))                                                       \
  X(napi_create_buffer, (napi_env env, size_t length, void** data, napi_value* result),                            \
    (env, length, data, result))                                                                                   \
  X(napi_create_buffer_copy,                                                                                       \
    (napi_env env, size_t length, const void* data, void** result_data, napi_value* result),                       \
    (env, length, data, result_data, result))                                                                      \
  X(napi_create_object, (napi_env env, napi_value* result), (env, result))                                         \
  X(napi_define_properties,                                                                                        \
    (napi_env env, napi_value object, size_t property_count, const napi_property_descriptor* properties),          \
    (env, object, property_count, properties))                                                                     \
  X(napi_create_string_utf8, (napi_env env, const char* str, size_t length, napi_value* result),                   \
    (env, str, length, result))                                                                                    \
  X(napi_get_value_string_utf8, (napi_env env, napi_value value, char* buf, size_t bufsize, size_t* result),       \
    (env, value, buf, bufsize, result))                                                                            \
  X(napi_get_value_uint32, (napi_env env, napi_value value, uint32_t* result), (env, value, result))               \
  X(napi_get_value_int32, (napi_env env, napi_value value, int32_t* result), (env, value, result))                 \
  X(napi_get_value_bool, (napi_env env, napi_value value, bool* result), (env, value, result))                     \
  X(napi_get_boolean, (napi_env env, bool value, napi_value* result), (env, value, result))                        \
  X(napi_create_uint32, (napi_env env, uint32_t value, napi_value* result), (env, value, result))                  \
  X(napi_get_null, (napi_env env, napi_value* result), (env, result))                                              \
  X(napi_get_undefined, (napi_env env, napi_value* result), (env, result))                                         \
  X(napi_create_error, (napi_env env, napi_value code, napi_value msg, napi_value* result),                        \
    (env, code, msg, result))                                                                                      \
  X(napi_throw, (napi_env env, napi_value error), (env, error))                                                    \
  X(napi_is_exception_pending, (napi_env env, bool* result), (env, result))                                        \
  X(napi_get_and_clear_last_exception, (napi_env env, napi_value* result), (env, result))                          \
  X(napi_create_promise, (napi_env env, napi_deferred* deferred, napi_value* promise), (env, deferred, promise))   \
  X(napi_resolve_deferred, (napi_env env, napi_deferred deferred, napi_value resolution),                          \
    (env, deferred, resolution))                                                                                   \
  X(napi_reject_deferred, (napi_env env, napi_deferred deferred, napi_value rejection),                            \
    (env, deferred, rejection))                                                                                    \
  X(napi_create_async_work,                                                                                        \
    (napi_env env, napi_value async_resource, napi_value async_resource_name, napi_async_execute_callback execute,  \
     napi_async_complete_callback complete, void* data, napi_async_work* result),                                  \
    (env, async_resource, async_resource_name, execute, complete, data, result))                                   \
  X(napi_queue_async_work, (node_api_basic_env env, napi_async_work work), (env, work))                            \
  X(napi_delete_async_work, (napi_env env, napi_async_work work), (env, work))
