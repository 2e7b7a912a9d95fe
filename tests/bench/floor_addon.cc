// The floor of the bench: the least code that does the Node-API and OS work
// of the modules' measured exports. No error is named and no seam exists;
// what the modules promise beyond the work itself (their messages, the order
// of their reads, owners for every path) is what the bench puts a price on.
//
// Exports:
//   getUserNotificationState()  SHQueryUserNotificationState, one constant name
//   getBackendInfo()            the broker's readings, one object
//   create(options)             decode, the broker's make-credential on the pool;
//                               options that fail at their last field measure
//                               the decode alone
//   desktopWindowHandle()       an 8-byte Buffer naming the desktop window
#define NAPI_EXTERN
#include <node_api.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "webauthn/broker_abi.h"

#define FLOOR_NAPI(X)              \
  X(napi_create_function)          \
  X(napi_set_named_property)       \
  X(napi_get_named_property)       \
  X(napi_get_cb_info)              \
  X(napi_typeof)                   \
  X(napi_is_array)                 \
  X(napi_get_array_length)         \
  X(napi_get_element)              \
  X(napi_get_buffer_info)          \
  X(napi_get_value_string_utf8)    \
  X(napi_get_value_uint32)         \
  X(napi_get_value_int32)          \
  X(napi_get_value_bool)           \
  X(napi_create_string_utf8)       \
  X(napi_create_uint32)            \
  X(napi_get_boolean)              \
  X(napi_get_undefined)            \
  X(napi_create_object)            \
  X(napi_define_properties)        \
  X(napi_create_buffer_copy)       \
  X(napi_create_external_buffer)   \
  X(napi_create_promise)           \
  X(napi_resolve_deferred)         \
  X(napi_reject_deferred)          \
  X(napi_create_async_work)        \
  X(napi_queue_async_work)         \
  X(napi_delete_async_work)        \
  X(napi_create_error)             \
  X(napi_throw_error)

namespace {

using namespace broker_abi;

struct HostNodeApi {
#define FLOOR_SLOT(name) decltype(&::name) name = nullptr;
  FLOOR_NAPI(FLOOR_SLOT)
#undef FLOOR_SLOT

  bool bind() {
    HMODULE host = GetModuleHandleW(nullptr);
#define FLOOR_BIND(name)                                                                       \
  name = reinterpret_cast<decltype(&::name)>(reinterpret_cast<void*>(GetProcAddress(host, #name))); \
  if (!name) return false;
    FLOOR_NAPI(FLOOR_BIND)
#undef FLOOR_BIND
    return true;
  }
};

HostNodeApi n;

// ---------------------------------------------------------------------------
// The broker, bound once.

struct Broker {
  PFN_WebAuthNGetApiVersionNumber version = nullptr;
  PFN_WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable platform = nullptr;
  PFN_WebAuthNAuthenticatorMakeCredential make = nullptr;
  PFN_WebAuthNFreeCredentialAttestation free_attestation = nullptr;
};

template <typename Fn>
void resolve(HMODULE library, const char* name, Fn& slot) {
  slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

const Broker& broker() {
  static const Broker bound = [] {
    Broker b;
    if (HMODULE library = LoadLibraryExW(L"webauthn.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      resolve(library, kGetApiVersionNumberName, b.version);
      resolve(library, kIsUserVerifyingPlatformAuthenticatorAvailableName, b.platform);
      resolve(library, kAuthenticatorMakeCredentialName, b.make);
      resolve(library, kFreeCredentialAttestationName, b.free_attestation);
    }
    return b;
  }();
  return bound;
}

DWORD api_version() { return broker().version ? broker().version() : 0; }

// ---------------------------------------------------------------------------
// getUserNotificationState

constexpr std::string_view kStateNames[] = {
    "not-present", "busy", "running-d3d-full-screen", "presentation-mode", "accepts-notifications", "quiet-time",
    "app",
};

napi_value get_user_notification_state(napi_env env, napi_callback_info) {
  QUERY_USER_NOTIFICATION_STATE state = static_cast<QUERY_USER_NOTIFICATION_STATE>(0);
  if (FAILED(SHQueryUserNotificationState(&state))) {
    n.napi_throw_error(env, nullptr, "SHQueryUserNotificationState failed");
    return nullptr;
  }
  const uint32_t index = static_cast<uint32_t>(state) - 1u;
  const std::string_view name = index < 7 ? kStateNames[index] : std::string_view("unknown");
  napi_value value = nullptr;
  n.napi_create_string_utf8(env, name.data(), name.size(), &value);
  return value;
}

// ---------------------------------------------------------------------------
// getBackendInfo

constexpr char kReason[] =
    "Windows WebAuthn broker backend (webauthn.dll). Requires Windows 10 build 18362 (May 2019 / version 1903) "
    "or newer; webauthn.dll is loaded from the system directory at first use, so the addon still loads on older "
    "builds but `isSupported()` returns false there.";

napi_value get_backend_info(napi_env env, napi_callback_info) {
  // The module takes one reading per flag; so does the floor, since the
  // broker's answers are the OS work being compared.
  const bool broker_available = api_version() != 0;
  BOOL platform = FALSE;
  const bool platform_available = broker().platform && SUCCEEDED(broker().platform(&platform)) && platform;
  const bool supported = api_version() != 0;
  const DWORD version = api_version();

  napi_value target, backend, native_loaded, ceremonies, broker_flag, platform_flag, supported_flag, version_value,
      reason;
  n.napi_create_string_utf8(env, "win32/x64", 9, &target);
  n.napi_create_string_utf8(env, "windows-webauthn", 16, &backend);
  n.napi_get_boolean(env, true, &native_loaded);
  n.napi_get_boolean(env, true, &ceremonies);
  n.napi_get_boolean(env, broker_available, &broker_flag);
  n.napi_get_boolean(env, platform_available, &platform_flag);
  n.napi_get_boolean(env, supported, &supported_flag);
  n.napi_create_uint32(env, version, &version_value);
  n.napi_create_string_utf8(env, kReason, sizeof kReason - 1, &reason);
  constexpr auto kAttributes = static_cast<napi_property_attributes>(napi_writable | napi_enumerable | napi_configurable);
  const napi_property_descriptor properties[] = {
      {"target", nullptr, nullptr, nullptr, nullptr, target, kAttributes, nullptr},
      {"backend", nullptr, nullptr, nullptr, nullptr, backend, kAttributes, nullptr},
      {"nativeLoaded", nullptr, nullptr, nullptr, nullptr, native_loaded, kAttributes, nullptr},
      {"ceremoniesImplemented", nullptr, nullptr, nullptr, nullptr, ceremonies, kAttributes, nullptr},
      {"platformBrokerAvailable", nullptr, nullptr, nullptr, nullptr, broker_flag, kAttributes, nullptr},
      {"platformAuthenticatorAvailable", nullptr, nullptr, nullptr, nullptr, platform_flag, kAttributes, nullptr},
      {"supported", nullptr, nullptr, nullptr, nullptr, supported_flag, kAttributes, nullptr},
      {"apiVersion", nullptr, nullptr, nullptr, nullptr, version_value, kAttributes, nullptr},
      {"reason", nullptr, nullptr, nullptr, nullptr, reason, kAttributes, nullptr},
  };
  napi_value object = nullptr;
  n.napi_create_object(env, &object);
  n.napi_define_properties(env, object, sizeof properties / sizeof properties[0], properties);
  return object;
}

// ---------------------------------------------------------------------------
// create(options): plain reads of the same fields, no key strings of our own.

using Bytes = std::vector<uint8_t>;

struct Credential {
  Bytes id;
  uint32_t transports = 0;
};

struct Options {
  std::string rp_id, rp_name, user_name, user_display_name, pin;
  Bytes challenge, user_id, client_data_json, client_data_hash;
  std::vector<int32_t> algorithms;
  std::vector<Credential> exclude;
  uint32_t timeout = 0, attachment = 0, user_verification = 2, attestation = 1, enterprise = 0;
  bool require_resident_key = false, prefer_resident_key = false;
  uint64_t window = 0;
};

// The property and its type; false when it is absent, undefined or null.
bool field(napi_env env, napi_value object, const char* name, napi_value* value, napi_valuetype* type) {
  if (n.napi_get_named_property(env, object, name, value) != napi_ok) return false;
  if (n.napi_typeof(env, *value, type) != napi_ok) return false;
  return *type != napi_undefined && *type != napi_null;
}

bool string_value(napi_env env, napi_value value, std::string* out) {
  size_t length = 0;
  if (n.napi_get_value_string_utf8(env, value, nullptr, 0, &length) != napi_ok) return false;
  out->resize(length + 1);
  if (n.napi_get_value_string_utf8(env, value, out->data(), length + 1, &length) != napi_ok) return false;
  out->resize(length);
  return true;
}

bool text(napi_env env, napi_value object, const char* name, std::string* out) {
  napi_value value;
  napi_valuetype type;
  if (!field(env, object, name, &value, &type) || type != napi_string) return false;
  return string_value(env, value, out) && out->find('\0') == std::string::npos;
}

bool buffer_value(napi_env env, napi_value value, Bytes* out) {
  void* data = nullptr;
  size_t length = 0;
  if (n.napi_get_buffer_info(env, value, &data, &length) != napi_ok) return false;
  out->assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
  return true;
}

bool bytes(napi_env env, napi_value object, const char* name, Bytes* out) {
  napi_value value;
  napi_valuetype type;
  return field(env, object, name, &value, &type) && buffer_value(env, value, out);
}

bool number(napi_env env, napi_value object, const char* name, uint32_t* out) {
  napi_value value;
  napi_valuetype type;
  if (!field(env, object, name, &value, &type)) return true;
  return type == napi_number && n.napi_get_value_uint32(env, value, out) == napi_ok;
}

bool flag(napi_env env, napi_value object, const char* name, bool* out) {
  napi_value value;
  napi_valuetype type;
  if (!field(env, object, name, &value, &type)) return true;
  return type == napi_boolean && n.napi_get_value_bool(env, value, out) == napi_ok;
}

// Calls `each(element)` for every object element of the array `name`.
template <typename Each>
bool array(napi_env env, napi_value object, const char* name, bool required, Each each) {
  napi_value value;
  napi_valuetype type;
  if (!field(env, object, name, &value, &type)) return !required;
  bool is_array = false;
  uint32_t length = 0;
  if (n.napi_is_array(env, value, &is_array) != napi_ok || !is_array) return false;
  if (n.napi_get_array_length(env, value, &length) != napi_ok || (required && length == 0)) return false;
  for (uint32_t i = 0; i < length; ++i) {
    napi_value element;
    if (n.napi_get_element(env, value, i, &element) != napi_ok) return false;
    if (n.napi_typeof(env, element, &type) != napi_ok || type != napi_object) return false;
    if (!each(element, length)) return false;
  }
  return true;
}

bool decode(napi_env env, napi_value value, Options* o) {
  if (!text(env, value, "rpId", &o->rp_id) || !text(env, value, "rpName", &o->rp_name) ||
      !bytes(env, value, "challenge", &o->challenge) || !bytes(env, value, "userId", &o->user_id) ||
      !text(env, value, "userName", &o->user_name) ||
      !text(env, value, "userDisplayName", &o->user_display_name) ||
      !bytes(env, value, "clientDataJSON", &o->client_data_json) ||
      !bytes(env, value, "clientDataHash", &o->client_data_hash)) {
    return false;
  }
  const bool lists =
      array(env, value, "pubKeyCredParams", true,
            [&](napi_value element, uint32_t) {
              napi_value alg;
              napi_valuetype type;
              int32_t number = 0;
              if (field(env, element, "alg", &alg, &type) &&
                  (type != napi_number || n.napi_get_value_int32(env, alg, &number) != napi_ok)) {
                return false;
              }
              o->algorithms.push_back(number);
              return true;
            }) &&
      array(env, value, "excludeCredentials", false, [&](napi_value element, uint32_t length) {
        o->exclude.reserve(length);
        Credential credential;
        if (!bytes(env, element, "id", &credential.id) ||
            !number(env, element, "transports", &credential.transports)) {
          return false;
        }
        o->exclude.push_back(std::move(credential));
        return true;
      });
  if (!lists || !number(env, value, "timeout", &o->timeout) ||
      !number(env, value, "authenticatorAttachment", &o->attachment) ||
      !number(env, value, "userVerification", &o->user_verification) ||
      !number(env, value, "attestation", &o->attestation) ||
      !number(env, value, "enterpriseAttestation", &o->enterprise) ||
      !flag(env, value, "requireResidentKey", &o->require_resident_key) ||
      !flag(env, value, "preferResidentKey", &o->prefer_resident_key)) {
    return false;
  }
  napi_value field_value;
  napi_valuetype type;
  if (field(env, value, "windowHandle", &field_value, &type)) {
    void* data = nullptr;
    size_t length = 0;
    if (n.napi_get_buffer_info(env, field_value, &data, &length) != napi_ok || length > 8) return false;
    std::memcpy(&o->window, data, length);
  }
  if (field(env, value, "pin", &field_value, &type)) {
    return type == napi_string && string_value(env, field_value, &o->pin);
  }
  return true;
}

napi_value argument(napi_env env, napi_callback_info info) {
  size_t argc = 1;
  napi_value value = nullptr;
  n.napi_get_cb_info(env, info, &argc, &value, nullptr, nullptr);
  if (argc == 0) n.napi_get_undefined(env, &value);
  return value;
}

std::wstring wide(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(length, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
  return out;
}

struct Job {
  Options options;
  napi_deferred deferred = nullptr;
  napi_async_work work = nullptr;
  HRESULT hr = S_OK;
  Bytes raw_id, attestation_object;
  DWORD transport = 0;
};

void execute(napi_env, void* data) {
  Job& job = *static_cast<Job*>(data);
  const Options& o = job.options;
  const std::wstring rp_id = wide(o.rp_id), rp_name = wide(o.rp_name), user_name = wide(o.user_name),
                     user_display_name = wide(o.user_display_name);
  const WEBAUTHN_RP_ENTITY_INFORMATION rp{kRpEntityInformationVersion, rp_id.c_str(), rp_name.c_str(), nullptr};
  const WEBAUTHN_USER_ENTITY_INFORMATION user{kUserEntityInformationVersion, static_cast<DWORD>(o.user_id.size()),
                                              const_cast<PBYTE>(o.user_id.data()), user_name.c_str(), nullptr,
                                              user_display_name.c_str()};
  std::vector<WEBAUTHN_COSE_CREDENTIAL_PARAMETER> algorithms;
  algorithms.reserve(o.algorithms.size());
  for (int32_t alg : o.algorithms) {
    algorithms.push_back({kCoseCredentialParameterVersion, kCredentialTypePublicKey, alg});
  }
  const WEBAUTHN_COSE_CREDENTIAL_PARAMETERS parameters{static_cast<DWORD>(algorithms.size()), algorithms.data()};
  const WEBAUTHN_CLIENT_DATA client_data{kClientDataVersion, static_cast<DWORD>(o.client_data_json.size()),
                                         const_cast<PBYTE>(o.client_data_json.data()), kHashAlgorithmSha256};
  std::vector<WEBAUTHN_CREDENTIAL> exclude;
  exclude.reserve(o.exclude.size());
  for (const Credential& c : o.exclude) {
    exclude.push_back({kCredentialVersion, static_cast<DWORD>(c.id.size()), const_cast<PBYTE>(c.id.data()),
                       kCredentialTypePublicKey});
  }
  WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS record{};
  const DWORD version = api_version();
  record.dwVersion = version < kMaxOptionsVersion ? version : kMaxOptionsVersion;
  record.dwTimeoutMilliseconds = o.timeout;
  record.CredentialList = {static_cast<DWORD>(exclude.size()), exclude.empty() ? nullptr : exclude.data()};
  record.dwAuthenticatorAttachment = o.attachment;
  record.bRequireResidentKey = o.require_resident_key;
  record.dwUserVerificationRequirement = o.user_verification;
  record.dwAttestationConveyancePreference = o.attestation;
  record.dwEnterpriseAttestation = o.enterprise;
  record.bPreferResidentKey = o.prefer_resident_key;
  HWND parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(o.window));
  if (!IsWindow(parent)) parent = GetDesktopWindow();

  WEBAUTHN_CREDENTIAL_ATTESTATION* attestation = nullptr;
  job.hr = broker().make(parent, &rp, &user, &parameters, &client_data, &record, &attestation);
  if (SUCCEEDED(job.hr) && attestation) {
    job.raw_id.assign(attestation->pbCredentialId, attestation->pbCredentialId + attestation->cbCredentialId);
    job.attestation_object.assign(attestation->pbAttestationObject,
                                  attestation->pbAttestationObject + attestation->cbAttestationObject);
    job.transport = attestation->dwVersion >= kAttestationVersionWithUsedTransport ? attestation->dwUsedTransport : 0;
  }
  if (attestation) broker().free_attestation(attestation);
}

void free_bytes(napi_env, void*, void* hint) { delete static_cast<Bytes*>(hint); }

napi_value external_buffer(napi_env env, Bytes&& bytes) {
  napi_value buffer = nullptr;
  if (bytes.empty()) {
    n.napi_create_buffer_copy(env, 0, nullptr, nullptr, &buffer);
    return buffer;
  }
  auto* owned = new Bytes(std::move(bytes));
  n.napi_create_external_buffer(env, owned->size(), owned->data(), free_bytes, owned, &buffer);
  return buffer;
}

void complete(napi_env env, napi_status, void* data) {
  Job* job = static_cast<Job*>(data);
  if (FAILED(job->hr)) {
    napi_value message, error;
    n.napi_create_string_utf8(env, "make credential failed", NAPI_AUTO_LENGTH, &message);
    n.napi_create_error(env, nullptr, message, &error);
    n.napi_reject_deferred(env, job->deferred, error);
  } else {
    constexpr auto kAttributes =
        static_cast<napi_property_attributes>(napi_writable | napi_enumerable | napi_configurable);
    const napi_property_descriptor properties[] = {
        {"rawId", nullptr, nullptr, nullptr, nullptr, external_buffer(env, std::move(job->raw_id)), kAttributes,
         nullptr},
        {"attestationObject", nullptr, nullptr, nullptr, nullptr,
         external_buffer(env, std::move(job->attestation_object)), kAttributes, nullptr},
        {"clientDataJSON", nullptr, nullptr, nullptr, nullptr,
         external_buffer(env, std::move(job->options.client_data_json)), kAttributes, nullptr},
    };
    napi_value object = nullptr;
    n.napi_create_object(env, &object);
    n.napi_define_properties(env, object, 3, properties);
    if (job->transport != 0) {
      const char* attachment = (job->transport & kTransportInternal) ? "platform" : "cross-platform";
      napi_value text;
      n.napi_create_string_utf8(env, attachment, NAPI_AUTO_LENGTH, &text);
      n.napi_set_named_property(env, object, "authenticatorAttachment", text);
    }
    n.napi_resolve_deferred(env, job->deferred, object);
  }
  n.napi_delete_async_work(env, job->work);
  delete job;
}

napi_value create(napi_env env, napi_callback_info info) {
  Options options;
  if (!decode(env, argument(env, info), &options)) {
    n.napi_throw_error(env, "InvalidArg", "invalid WebAuthn registration options");
    return nullptr;
  }
  auto* job = new Job;
  job->options = std::move(options);
  napi_value promise, resource_name;
  n.napi_get_undefined(env, &resource_name);
  n.napi_create_promise(env, &job->deferred, &promise);
  n.napi_create_async_work(env, promise, resource_name, execute, complete, job, &job->work);
  n.napi_queue_async_work(env, job->work);
  return promise;
}

napi_value desktop_window_handle(napi_env env, napi_callback_info) {
  const uint64_t handle = reinterpret_cast<uintptr_t>(GetDesktopWindow());
  napi_value buffer = nullptr;
  n.napi_create_buffer_copy(env, sizeof handle, &handle, nullptr, &buffer);
  return buffer;
}

}  // namespace

extern "C" __declspec(dllexport) napi_value NAPI_CDECL napi_register_module_v1(napi_env env, napi_value exports) {
  if (!n.bind()) return nullptr;
  const struct {
    const char* name;
    napi_callback callback;
  } functions[] = {
      {"getUserNotificationState", get_user_notification_state},
      {"getBackendInfo", get_backend_info},
      {"create", create},
      {"desktopWindowHandle", desktop_window_handle},
  };
  for (const auto& f : functions) {
    napi_value function = nullptr;
    n.napi_create_function(env, f.name, NAPI_AUTO_LENGTH, f.callback, nullptr, &function);
    n.napi_set_named_property(env, exports, f.name, function);
  }
  return exports;
}
