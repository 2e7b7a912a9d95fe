// The decoded options of create() and get(): self-contained copies that
// can travel to a worker thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/expected.h"
#include "common/napi.h"
#include "common/owned_bytes.h"

namespace zanwel::webauthn {

struct CredentialDescriptor {
  OwnedBytes id;
  uint32_t transports = 0;
};

struct RegistrationOptions {
  std::string rpId;
  std::string rpName;
  OwnedBytes challenge;
  OwnedBytes userId;
  std::string userName;
  std::string userDisplayName;
  OwnedBytes clientDataJSON;
  OwnedBytes clientDataHash;
  std::vector<int32_t> pubKeyCredParams;
  std::vector<CredentialDescriptor> excludeCredentials;
  uint32_t timeout = 0;
  uint32_t authenticatorAttachment = 0;
  uint32_t userVerification = 2;
  uint32_t attestation = 1;
  uint32_t enterpriseAttestation = 0;
  bool requireResidentKey = false;
  bool preferResidentKey = false;
  uint64_t windowHandle = 0;
  std::optional<std::string> pin;
};

struct AssertionOptions {
  std::string rpId;
  OwnedBytes challenge;
  OwnedBytes clientDataJSON;
  OwnedBytes clientDataHash;
  std::vector<CredentialDescriptor> allowCredentials;
  uint32_t timeout = 0;
  uint32_t authenticatorAttachment = 0;
  uint32_t userVerification = 2;
  uint64_t windowHandle = 0;
  std::optional<std::string> pin;
};

// Both fail with status InvalidArg and one fixed message per ceremony.
Expected<RegistrationOptions> decode_registration_options(napi_env env, napi_value value);
Expected<AssertionOptions> decode_assertion_options(napi_env env, napi_value value);

}  // namespace zanwel::webauthn
