// The variant's `exports.__testing`, set after the real exports (not
// enumerable, so the exports look as the product's do):
//   inject(name, nth, status)  the nth call of the function from now on
//                              (1 the next; 0 every call) returns status
//   clear()                    no faults, no completion override, empty records
//   calls()                    the call record since the last clear, one
//                              "<function>[ <name>][ !<status>]" per line
//   platformCalls()            the record of watched platform calls since
//                              the last clear, one "<call> <what>" per line
//   workStatus(status)         the next WorkerJob complete step gets status
//                              in place of the host's
//   live()                     { tasks, jobs, ownedBytes, brokerRecords,
//                                workItems }
// Everything here calls the bound table directly, not the forwarders, so
// the controls are neither made to fail nor recorded.
#include <cstdint>
#include <string>

#include "common/napi_call_hook.h"
#include "common/napi_table.h"
#include "common/test_variant/call_record.h"
#include "common/test_variant/completion_override.h"
#include "common/test_variant/fault_plan.h"
#include "common/test_variant/live_counters.h"

namespace zanwel::testing {
namespace {

const NapiTable& host() { return napi_table(); }

napi_value undefined_value(napi_env env) {
  napi_value value = nullptr;
  host().napi_get_undefined(env, &value);
  return value;
}

napi_value throw_usage(napi_env env, const char* usage) {
  napi_value message = nullptr;
  napi_value error = nullptr;
  if (host().napi_create_string_utf8(env, usage, NAPI_AUTO_LENGTH, &message) == napi_ok &&
      host().napi_create_error(env, nullptr, message, &error) == napi_ok) {
    host().napi_throw(env, error);
  }
  return nullptr;
}

// Up to three arguments; missing ones are null.
struct Arguments {
  napi_value values[3] = {};
  size_t count = 0;
};

Arguments read_arguments(napi_env env, napi_callback_info info) {
  Arguments args;
  size_t argc = 3;
  if (host().napi_get_cb_info(env, info, &argc, args.values, nullptr, nullptr) == napi_ok) args.count = argc;
  return args;
}

bool read_string(napi_env env, napi_value value, std::string* out) {
  size_t length = 0;
  if (value == nullptr || host().napi_get_value_string_utf8(env, value, nullptr, 0, &length) != napi_ok) return false;
  out->assign(length + 1, '\0');
  if (host().napi_get_value_string_utf8(env, value, out->data(), out->size(), &length) != napi_ok) return false;
  out->resize(length);
  return true;
}

bool read_int32(napi_env env, napi_value value, int32_t* out) {
  return value != nullptr && host().napi_get_value_int32(env, value, out) == napi_ok;
}

napi_value inject(napi_env env, napi_callback_info info) {
  const Arguments args = read_arguments(env, info);
  std::string name;
  int32_t nth = 0;
  int32_t status = 0;
  if (!read_string(env, args.values[0], &name) || !read_int32(env, args.values[1], &nth) ||
      !read_int32(env, args.values[2], &status) || nth < 0) {
    return throw_usage(env, "__testing.inject(name: string, nth: number >= 0, status: number)");
  }
  add_fault(name, static_cast<uint32_t>(nth), static_cast<napi_status>(status));
  return undefined_value(env);
}

napi_value clear(napi_env env, napi_callback_info) {
  clear_faults();
  clear_completion_override();
  clear_recorded_calls();
  return undefined_value(env);
}

napi_value string_value(napi_env env, const std::string& text) {
  napi_value value = nullptr;
  host().napi_create_string_utf8(env, text.data(), text.size(), &value);
  return value;
}

napi_value calls(napi_env env, napi_callback_info) { return string_value(env, recorded_calls()); }

napi_value platform_calls(napi_env env, napi_callback_info) {
  return string_value(env, recorded_platform_calls());
}

napi_value work_status(napi_env env, napi_callback_info info) {
  const Arguments args = read_arguments(env, info);
  int32_t status = 0;
  if (!read_int32(env, args.values[0], &status)) return throw_usage(env, "__testing.workStatus(status: number)");
  override_next_completion(static_cast<napi_status>(status));
  return undefined_value(env);
}

napi_value live(napi_env env, napi_callback_info) {
  const struct {
    const char* name;
    LiveKind kind;
  } counters[] = {
      {"tasks", LiveKind::Task},
      {"jobs", LiveKind::Job},
      {"ownedBytes", LiveKind::OwnedBytes},
      {"brokerRecords", LiveKind::BrokerRecord},
      {"workItems", LiveKind::WorkItem},
  };
  napi_value object = nullptr;
  if (host().napi_create_object(env, &object) != napi_ok) return nullptr;
  for (const auto& counter : counters) {
    // A count below zero would be a double release: it shows as a huge number.
    napi_value count = nullptr;
    host().napi_create_uint32(env, static_cast<uint32_t>(live_count(counter.kind)), &count);
    host().napi_set_named_property(env, object, counter.name, count);
  }
  return object;
}

napi_value make_testing_object(napi_env env) {
  const struct {
    const char* name;
    napi_callback callback;
  } functions[] = {
      {"inject", inject},          {"clear", clear}, {"calls", calls}, {"platformCalls", platform_calls},
      {"workStatus", work_status}, {"live", live},
  };
  napi_value object = nullptr;
  if (host().napi_create_object(env, &object) != napi_ok) return nullptr;
  for (const auto& function : functions) {
    napi_value value = nullptr;
    if (host().napi_create_function(env, function.name, NAPI_AUTO_LENGTH, function.callback, nullptr, &value) !=
            napi_ok ||
        host().napi_set_named_property(env, object, function.name, value) != napi_ok) {
      return nullptr;
    }
  }
  return object;
}

}  // namespace

void after_registration(napi_env env, napi_value exports) {
  // After a registration that threw, the host refuses these calls while the
  // exception is pending; the exports never reach JavaScript then anyway.
  napi_value object = make_testing_object(env);
  if (object == nullptr) return;
  napi_property_descriptor descriptor = {};
  descriptor.utf8name = "__testing";
  descriptor.value = object;
  descriptor.attributes = static_cast<napi_property_attributes>(napi_writable | napi_configurable);
  host().napi_define_properties(env, exports, 1, &descriptor);
}

}  // namespace zanwel::testing
