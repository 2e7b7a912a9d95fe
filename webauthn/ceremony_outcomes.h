// What a ceremony produces on the worker thread.
#pragma once

#include <cstdint>
#include <optional>

#include "common/owned_bytes.h"

namespace zanwel::webauthn {

struct RegistrationOutcome {
  OwnedBytes rawId;
  OwnedBytes attestationObject;
  OwnedBytes clientDataJSON;
  uint32_t transport = 0;  // broker transport bits, 0 when none is known
};

struct AssertionOutcome {
  OwnedBytes rawId;
  OwnedBytes authenticatorData;
  OwnedBytes signature;
  OwnedBytes clientDataJSON;
  std::optional<OwnedBytes> userHandle;
  uint32_t transport = 0;
};

}  // namespace zanwel::webauthn
