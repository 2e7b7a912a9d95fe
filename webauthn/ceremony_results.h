// What a finished ceremony resolves its promise with: the outcome of the
// worker thread, with the authenticator's attachment named, and the plain
// JavaScript object made of it on the JavaScript thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/expected.h"
#include "common/napi.h"
#include "common/owned_bytes.h"
#include "webauthn/ceremony_outcomes.h"

namespace zanwel::webauthn {

struct RegistrationResult {
  OwnedBytes rawId;
  OwnedBytes attestationObject;
  OwnedBytes clientDataJSON;
  std::optional<std::string> authenticatorAttachment;
};

struct AssertionResult {
  OwnedBytes rawId;
  OwnedBytes authenticatorData;
  OwnedBytes signature;
  OwnedBytes clientDataJSON;
  std::optional<OwnedBytes> userHandle;
  std::optional<std::string> authenticatorAttachment;
};

// "platform" when the internal transport was used (whatever else was),
// "cross-platform" for any other transport, nothing for 0.
std::optional<std::string> attachment_from_transport(uint32_t transport);

RegistrationResult to_registration_result(RegistrationOutcome outcome);
AssertionResult to_assertion_result(AssertionOutcome outcome);

// The result objects: the fixed properties defined in one call, the
// optional ones added after them only when present. The byte fields become
// Buffers over the module's own bytes. The record is consumed either way.
Expected<napi_value> registration_result_to_js(napi_env env, RegistrationResult result);
Expected<napi_value> assertion_result_to_js(napi_env env, AssertionResult result);

// A byte field as a Buffer: external memory with a finalizer that frees
// it, a host copy where the host refuses external memory, a new empty
// Buffer for no bytes. Fails with "Failed to create napi buffer".
Expected<napi_value> bytes_to_buffer(napi_env env, OwnedBytes bytes);

}  // namespace zanwel::webauthn
