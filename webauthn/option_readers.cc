#include "webauthn/option_readers.h"

#include <utility>

#include "common/js_string.h"

namespace zanwel::webauthn {
namespace {

// The texts are never shown (the decoders replace them); they only help
// whoever debugs a reader.
AddonError invalid(std::string_view name, const char* what) {
  return AddonError(AddonStatus::InvalidArg, std::string(name) + ": " + what);
}

AddonError failed_call(napi_status status, std::string_view name, const char* call) {
  return AddonError(status, std::string(name) + ": " + call + " failed");
}

}  // namespace

std::optional<PresentField> read_present_field(napi_env env, napi_value object, std::string_view name) {
  napi_value key = nullptr;
  if (napi_create_string_utf8(env, name.data(), name.size(), &key) != napi_ok) return std::nullopt;
  napi_value value = nullptr;
  if (napi_get_property(env, object, key, &value) != napi_ok) return std::nullopt;
  napi_valuetype type = napi_undefined;
  if (napi_typeof(env, value, &type) != napi_ok) return std::nullopt;
  if (type == napi_undefined || type == napi_null) return std::nullopt;
  return PresentField{value, type};
}

Expected<uint32_t> read_array_length(napi_env env, napi_value array) {
  napi_value length = nullptr;
  napi_status status = napi_get_named_property(env, array, "length", &length);
  if (status != napi_ok) return failed_call(status, "length", "napi_get_named_property");
  napi_valuetype type = napi_undefined;
  status = napi_typeof(env, length, &type);
  if (status != napi_ok) return failed_call(status, "length", "napi_typeof");
  if (type != napi_number) return invalid("length", "not a number");
  uint32_t count = 0;
  status = napi_get_value_uint32(env, length, &count);
  if (status != napi_ok) return failed_call(status, "length", "napi_get_value_uint32");
  return count;
}

Expected<uint32_t> read_optional_u32(napi_env env, napi_value object, std::string_view name, uint32_t fallback) {
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return fallback;
  if (field->type != napi_number) return invalid(name, "not a number");
  uint32_t number = 0;
  napi_status status = napi_get_value_uint32(env, field->value, &number);
  if (status != napi_ok) return failed_call(status, name, "napi_get_value_uint32");
  return number;
}

Expected<bool> read_optional_bool(napi_env env, napi_value object, std::string_view name) {
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return false;
  if (field->type != napi_boolean) return invalid(name, "not a boolean");
  bool flag = false;
  napi_status status = napi_get_value_bool(env, field->value, &flag);
  if (status != napi_ok) return failed_call(status, name, "napi_get_value_bool");
  return flag;
}

namespace {

Expected<std::string> string_value(napi_env env, napi_value value, std::string_view name) {
  std::string text;
  napi_status status = read_js_string(env, value, &text);
  if (status != napi_ok) return failed_call(status, name, "napi_get_value_string_utf8");
  return {std::move(text)};
}

}  // namespace

Expected<std::optional<std::string>> read_optional_string(napi_env env, napi_value object) {
  constexpr std::string_view name = "pin";
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return std::optional<std::string>();
  if (field->type != napi_string) return invalid(name, "not a string");
  Expected<std::string> text = string_value(env, field->value, name);
  if (!text) return text.take_error();
  if (text->empty()) return std::optional<std::string>();
  return std::optional<std::string>(text.take());
}

Expected<std::string> read_required_string(napi_env env, napi_value object, std::string_view name) {
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return invalid(name, "missing");
  if (field->type != napi_string) return invalid(name, "not a string");
  return string_value(env, field->value, name);
}

namespace {

// A Buffer's bytes where the host keeps them, valid while the callback runs.
struct BufferBytes {
  const uint8_t* data = nullptr;  // null when `size` is 0
  size_t size = 0;
};

// Every check of read_buffer_bytes, without the copy.
Expected<BufferBytes> buffer_in_place(napi_env env, napi_value value, std::string_view name, size_t max_size) {
  bool is_buffer = false;
  if (napi_is_buffer(env, value, &is_buffer) != napi_ok || !is_buffer) return invalid(name, "not a Buffer");
  void* data = nullptr;
  size_t length = 0;
  if (napi_get_buffer_info(env, value, &data, &length) != napi_ok) return invalid(name, "napi_get_buffer_info failed");
  if (length == 0) return BufferBytes{};
  if (data == nullptr) return invalid(name, "no data");
  if (length > max_size) return invalid(name, "too long");
  return BufferBytes{static_cast<const uint8_t*>(data), length};
}

}  // namespace

Expected<OwnedBytes> read_buffer_bytes(napi_env env, napi_value value, std::string_view name, size_t max_size) {
  Expected<BufferBytes> bytes = buffer_in_place(env, value, name, max_size);
  if (!bytes) return bytes.take_error();
  if (bytes->size == 0) return OwnedBytes();
  return OwnedBytes(bytes->data, bytes->size);
}

Expected<OwnedBytes> read_required_buffer(napi_env env, napi_value object, std::string_view name, size_t max_size) {
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return invalid(name, "missing");
  return read_buffer_bytes(env, field->value, name, max_size);
}

Expected<uint64_t> read_window_handle(napi_env env, napi_value object) {
  constexpr std::string_view name = "windowHandle";
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return uint64_t{0};
  // Assembled straight from the Buffer: a copy would live for one loop.
  Expected<BufferBytes> bytes = buffer_in_place(env, field->value, name, sizeof(uint64_t));
  if (!bytes) return bytes.take_error();
  uint64_t handle = 0;
  for (size_t i = bytes->size; i > 0; --i) handle = (handle << 8) | bytes->data[i - 1];
  return handle;
}

Expected<std::vector<CredentialDescriptor>> read_credential_list(napi_env env, napi_value object,
                                                                 std::string_view name) {
  std::optional<PresentField> field = read_present_field(env, object, name);
  if (!field) return std::vector<CredentialDescriptor>();
  bool is_array = false;
  if (napi_is_array(env, field->value, &is_array) != napi_ok || !is_array) return invalid(name, "not an array");
  Expected<uint32_t> count = read_array_length(env, field->value);
  if (!count) return count.take_error();

  // Room is reserved from `length` only up to a bound: a sparse array can
  // claim 2^32 - 1 elements for free, and it fails at its first hole anyway.
  std::vector<CredentialDescriptor> list;
  list.reserve(count.value() < kListRoomLimit ? count.value() : kListRoomLimit);
  for (uint32_t index = 0; index < count.value(); ++index) {
    napi_value element = nullptr;
    if (napi_get_element(env, field->value, index, &element) != napi_ok) {
      return invalid(name, "napi_get_element failed");
    }
    napi_valuetype type = napi_undefined;
    napi_status status = napi_typeof(env, element, &type);
    if (status != napi_ok) return failed_call(status, name, "napi_typeof");
    if (type != napi_object) return invalid(name, "an element is not an object");
    // The broker counts a credential id in 32 bits; a longer one is
    // refused rather than cut short.
    Expected<OwnedBytes> id = read_required_buffer(env, element, "id", kMaxBrokerCount);
    if (!id) return id.take_error();
    Expected<uint32_t> transports = read_optional_u32(env, element, "transports", 0);
    if (!transports) return transports.take_error();
    list.push_back(CredentialDescriptor{id.take(), transports.value()});
  }
  return {std::move(list)};
}

}  // namespace zanwel::webauthn
