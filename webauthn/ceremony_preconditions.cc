#include "webauthn/ceremony_preconditions.h"

#include "webauthn/broker_binding.h"

namespace zanwel::webauthn {

HRESULT ceremony_precondition(const void* call, const void* free_function) {
  if (const HRESULT unbound = unbound_broker_hresult(call); unbound != S_OK) return unbound;
  if (const HRESULT unbound = unbound_broker_hresult(free_function); unbound != S_OK) return unbound;
  return S_OK;
}

}  // namespace zanwel::webauthn
