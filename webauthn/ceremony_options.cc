// Decoding the options of create() and get(), field by field in a fixed
// order, stopping at the first field that fails. Whatever failed, the
// caller sees one message per ceremony: the field's own error is dropped.
#include "webauthn/ceremony_options.h"

#include <string_view>
#include <utility>

#include "webauthn/option_readers.h"

namespace zanwel::webauthn {
namespace {

AddonError invalid_registration_options() {
  return AddonError(AddonStatus::InvalidArg, "invalid WebAuthn registration options");
}

AddonError invalid_assertion_options() {
  return AddonError(AddonStatus::InvalidArg, "invalid WebAuthn assertion options");
}

// Stores a field's value, or reports that it failed; the field's own error
// is not needed, since the decoder replaces it.
template <typename T, typename Field>
bool store_field(Expected<T> read, Field& field) {
  if (!read) return false;
  field = read.take();
  return true;
}

AddonError field_failed() { return AddonError(AddonStatus::InvalidArg, "field failed"); }

// A text that the broker receives NUL-terminated: an embedded U+0000 would
// cut it short there, so that "bank.example\0.evil.example" would pass an
// application's suffix check and reach the broker as "bank.example".
Expected<std::string> read_broker_text(napi_env env, napi_value object, std::string_view name) {
  Expected<std::string> text = read_required_string(env, object, name);
  if (text && text->find('\0') != std::string::npos) return field_failed();
  return text;
}

// Bytes that the broker counts in a DWORD: refused, not cut short, when
// longer.
Expected<OwnedBytes> read_broker_bytes(napi_env env, napi_value object, std::string_view name) {
  return read_required_buffer(env, object, name, kMaxBrokerCount);
}

// `alg` of one pubKeyCredParams element: a signed number, 0 when absent.
Expected<int32_t> read_algorithm(napi_env env, napi_value element) {
  std::optional<PresentField> field = read_present_field(env, element, "alg");
  if (!field) return int32_t{0};
  if (field->type != napi_number) return field_failed();
  int32_t alg = 0;
  if (napi_get_value_int32(env, field->value, &alg) != napi_ok) return field_failed();
  return alg;
}

// Only a real array with at least one object element; only `alg` of each
// element is kept.
Expected<std::vector<int32_t>> read_pub_key_cred_params(napi_env env, napi_value object) {
  std::optional<PresentField> field = read_present_field(env, object, "pubKeyCredParams");
  if (!field) return field_failed();
  bool is_array = false;
  if (napi_is_array(env, field->value, &is_array) != napi_ok || !is_array) return field_failed();
  Expected<uint32_t> count = read_array_length(env, field->value);
  if (!count) return count.take_error();
  if (count.value() == 0) return field_failed();

  // Room from `length` only up to a bound: a sparse array may claim
  // 2^32 - 1 elements and fails at its first hole.
  std::vector<int32_t> algorithms;
  algorithms.reserve(count.value() < kListRoomLimit ? count.value() : kListRoomLimit);
  for (uint32_t index = 0; index < count.value(); ++index) {
    napi_value element = nullptr;
    if (napi_get_element(env, field->value, index, &element) != napi_ok) return field_failed();
    napi_valuetype type = napi_undefined;
    if (napi_typeof(env, element, &type) != napi_ok || type != napi_object) return field_failed();
    Expected<int32_t> alg = read_algorithm(env, element);
    if (!alg) return alg.take_error();
    algorithms.push_back(alg.value());
  }
  return {std::move(algorithms)};
}

}  // namespace

Expected<RegistrationOptions> decode_registration_options(napi_env env, napi_value value) {
  RegistrationOptions o;
  const bool decoded =
      store_field(read_broker_text(env, value, "rpId"), o.rpId) &&
      store_field(read_broker_text(env, value, "rpName"), o.rpName) &&
      store_field(read_required_buffer(env, value, "challenge"), o.challenge) &&
      store_field(read_broker_bytes(env, value, "userId"), o.userId) &&
      store_field(read_broker_text(env, value, "userName"), o.userName) &&
      store_field(read_broker_text(env, value, "userDisplayName"), o.userDisplayName) &&
      store_field(read_broker_bytes(env, value, "clientDataJSON"), o.clientDataJSON) &&
      store_field(read_required_buffer(env, value, "clientDataHash"), o.clientDataHash) &&
      store_field(read_pub_key_cred_params(env, value), o.pubKeyCredParams) &&
      store_field(read_credential_list(env, value, "excludeCredentials"), o.excludeCredentials) &&
      store_field(read_optional_u32(env, value, "timeout", 0), o.timeout) &&
      store_field(read_optional_u32(env, value, "authenticatorAttachment", 0), o.authenticatorAttachment) &&
      store_field(read_optional_u32(env, value, "userVerification", 2), o.userVerification) &&
      store_field(read_optional_u32(env, value, "attestation", 1), o.attestation) &&
      store_field(read_optional_u32(env, value, "enterpriseAttestation", 0), o.enterpriseAttestation) &&
      store_field(read_optional_bool(env, value, "requireResidentKey"), o.requireResidentKey) &&
      store_field(read_optional_bool(env, value, "preferResidentKey"), o.preferResidentKey) &&
      store_field(read_window_handle(env, value), o.windowHandle) &&
      store_field(read_optional_string(env, value), o.pin);
  if (!decoded) return invalid_registration_options();
  return {std::move(o)};
}

Expected<AssertionOptions> decode_assertion_options(napi_env env, napi_value value) {
  AssertionOptions o;
  const bool decoded =
      store_field(read_broker_text(env, value, "rpId"), o.rpId) &&
      store_field(read_required_buffer(env, value, "challenge"), o.challenge) &&
      store_field(read_broker_bytes(env, value, "clientDataJSON"), o.clientDataJSON) &&
      store_field(read_required_buffer(env, value, "clientDataHash"), o.clientDataHash) &&
      store_field(read_credential_list(env, value, "allowCredentials"), o.allowCredentials) &&
      store_field(read_optional_u32(env, value, "timeout", 0), o.timeout) &&
      store_field(read_optional_u32(env, value, "authenticatorAttachment", 0), o.authenticatorAttachment) &&
      store_field(read_optional_u32(env, value, "userVerification", 2), o.userVerification) &&
      store_field(read_window_handle(env, value), o.windowHandle) &&
      store_field(read_optional_string(env, value), o.pin);
  if (!decoded) return invalid_assertion_options();
  return {std::move(o)};
}

}  // namespace zanwel::webauthn
