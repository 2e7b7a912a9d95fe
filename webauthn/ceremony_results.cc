#include "webauthn/ceremony_results.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

#include "webauthn/broker_abi.h"
#include "webauthn/js_object.h"

namespace zanwel::webauthn {
namespace {

// The finalizer of an external Buffer: the hint is the OwnedBytes whose
// storage the Buffer shows.
void free_external_bytes(napi_env, void*, void* hint) { delete static_cast<OwnedBytes*>(hint); }

AddonError buffer_failed(napi_status status) { return AddonError(status, "Failed to create napi buffer"); }

// An optional property, set as a plain assignment would set it, so that it
// is writable, enumerable and deletable like the fixed ones.
Expected<void> add_property(napi_env env, napi_value object, std::string_view name, napi_value value) {
  napi_value key = nullptr;
  napi_status status = napi_create_string_utf8(env, name.data(), name.size(), &key);
  if (status != napi_ok) return AddonError(status, "Failed to create property key with `" + std::string(name) + "`");
  status = napi_set_property(env, object, key, value);
  if (status != napi_ok) return AddonError(status, "Failed to set property with field `" + std::string(name) + "`");
  return Success{};
}

Expected<void> add_attachment(napi_env env, napi_value object, std::optional<std::string> attachment) {
  if (!attachment) return Success{};
  Expected<napi_value> text = js_string(env, *attachment);
  attachment.reset();
  if (!text) return text.take_error();
  return add_property(env, object, "authenticatorAttachment", text.value());
}

// One fixed byte field of a result, taken by the object that shows it.
struct ByteProperty {
  const char* name;  // NUL-terminated UTF-8
  OwnedBytes* bytes;
};

// A new object with a Buffer property per byte field, in the given order.
// Every Buffer is made first, since the fixed properties are defined in
// one call.
template <size_t Count>
Expected<napi_value> object_of_buffers(napi_env env, const ByteProperty (&fields)[Count]) {
  FixedProperty properties[Count] = {};
  for (size_t i = 0; i < Count; ++i) {
    Expected<napi_value> buffer = bytes_to_buffer(env, std::move(*fields[i].bytes));
    if (!buffer) return buffer.take_error();
    properties[i] = {fields[i].name, buffer.value()};
  }
  return object_with_properties(env, properties, Count);
}

}  // namespace

std::optional<std::string> attachment_from_transport(uint32_t transport) {
  if (transport & broker_abi::kTransportInternal) return std::string("platform");
  if (transport != 0) return std::string("cross-platform");
  return std::nullopt;
}

RegistrationResult to_registration_result(RegistrationOutcome outcome) {
  RegistrationResult result;
  result.rawId = std::move(outcome.rawId);
  result.attestationObject = std::move(outcome.attestationObject);
  result.clientDataJSON = std::move(outcome.clientDataJSON);
  result.authenticatorAttachment = attachment_from_transport(outcome.transport);
  return result;
}

AssertionResult to_assertion_result(AssertionOutcome outcome) {
  AssertionResult result;
  result.rawId = std::move(outcome.rawId);
  result.authenticatorData = std::move(outcome.authenticatorData);
  result.signature = std::move(outcome.signature);
  result.clientDataJSON = std::move(outcome.clientDataJSON);
  result.userHandle = std::move(outcome.userHandle);
  result.authenticatorAttachment = attachment_from_transport(outcome.transport);
  return result;
}

Expected<napi_value> bytes_to_buffer(napi_env env, OwnedBytes bytes) {
  napi_value buffer = nullptr;
  if (bytes.empty()) {
    napi_status status = napi_create_buffer(env, 0, nullptr, &buffer);
    if (status != napi_ok) return buffer_failed(status);
    return buffer;
  }
  // The Buffer shows the module's own bytes; from its creation on, the
  // host frees them through the finalizer.
  auto owned = std::make_unique<OwnedBytes>(std::move(bytes));
  napi_status status =
      napi_create_external_buffer(env, owned->size(), owned->data(), free_external_bytes, owned.get(), &buffer);
  if (status == napi_ok) {
    owned.release();
    return buffer;
  }
  // A host that refuses external memory (a V8 sandbox) copies the bytes;
  // ours are freed right after, as they are when the host failed otherwise.
  if (status == napi_no_external_buffers_allowed) {
    status = napi_create_buffer_copy(env, owned->size(), owned->data(), nullptr, &buffer);
  }
  if (status != napi_ok) return buffer_failed(status);
  return buffer;
}

Expected<napi_value> registration_result_to_js(napi_env env, RegistrationResult result) {
  const ByteProperty fields[] = {
      {"rawId", &result.rawId},
      {"attestationObject", &result.attestationObject},
      {"clientDataJSON", &result.clientDataJSON},
  };
  Expected<napi_value> object = object_of_buffers(env, fields);
  if (!object) return object.take_error();
  Expected<void> attachment = add_attachment(env, object.value(), std::move(result.authenticatorAttachment));
  if (!attachment) return attachment.take_error();
  return object;
}

Expected<napi_value> assertion_result_to_js(napi_env env, AssertionResult result) {
  const ByteProperty fields[] = {
      {"rawId", &result.rawId},
      {"authenticatorData", &result.authenticatorData},
      {"signature", &result.signature},
      {"clientDataJSON", &result.clientDataJSON},
  };
  Expected<napi_value> object = object_of_buffers(env, fields);
  if (!object) return object.take_error();
  if (result.userHandle) {
    Expected<napi_value> user_handle = bytes_to_buffer(env, std::move(*result.userHandle));
    result.userHandle.reset();
    if (!user_handle) return user_handle.take_error();
    Expected<void> added = add_property(env, object.value(), "userHandle", user_handle.value());
    if (!added) return added.take_error();
  }
  Expected<void> attachment = add_attachment(env, object.value(), std::move(result.authenticatorAttachment));
  if (!attachment) return attachment.take_error();
  return object;
}

}  // namespace zanwel::webauthn
