// Readers of single fields of the ceremony option objects. Each takes one
// property, decides whether it is present (absent, `undefined` and `null`
// all count as absent), checks its type without coercion and returns a copy
// that owns its memory. Their errors are never shown: the decoders replace
// every one of them by the ceremony's own message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/expected.h"
#include "common/napi.h"
#include "common/owned_bytes.h"
#include "webauthn/ceremony_options.h"

namespace zanwel::webauthn {

// A property that is there, with its value and type.
struct PresentField {
  napi_value value = nullptr;
  napi_valuetype type = napi_undefined;
};

// The ordinary property read (inherited properties count, getters run).
// Nothing when the property is absent, `undefined` or `null`, or when the
// read itself fails; an exception that a getter threw stays pending.
std::optional<PresentField> read_present_field(napi_env env, napi_value object, std::string_view name);

// An array's `length`, read once, as an unsigned 32-bit count.
Expected<uint32_t> read_array_length(napi_env env, napi_value array);

Expected<uint32_t> read_optional_u32(napi_env env, napi_value object, std::string_view name, uint32_t fallback);
Expected<bool> read_optional_bool(napi_env env, napi_value object, std::string_view name);
// Reads `pin`; the empty string gives none.
Expected<std::optional<std::string>> read_optional_string(napi_env env, napi_value object);
Expected<std::string> read_required_string(napi_env env, napi_value object, std::string_view name);

// A Buffer's bytes, copied. A Buffer longer than `max_size` fails before
// anything is copied.
Expected<OwnedBytes> read_buffer_bytes(napi_env env, napi_value value, std::string_view name,
                                       size_t max_size = SIZE_MAX);
Expected<OwnedBytes> read_required_buffer(napi_env env, napi_value object, std::string_view name,
                                          size_t max_size = SIZE_MAX);

// Reads `windowHandle`: at most 8 bytes, little-endian; absent gives 0.
Expected<uint64_t> read_window_handle(napi_env env, napi_value object);

// An array of {id: Buffer, transports?: number}; absent gives the empty
// list. Each id must fit the broker's 32-bit byte count.
Expected<std::vector<CredentialDescriptor>> read_credential_list(napi_env env, napi_value object,
                                                                 std::string_view name);

// The largest byte string or count that the broker's DWORD fields can carry.
constexpr size_t kMaxBrokerCount = UINT32_MAX;

// The most elements for which a list reserves room before reading them.
constexpr uint32_t kListRoomLimit = 256;

}  // namespace zanwel::webauthn
