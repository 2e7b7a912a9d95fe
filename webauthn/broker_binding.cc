#include "webauthn/broker_binding.h"

namespace zanwel::webauthn {
namespace {

template <typename Fn>
void resolve(HMODULE library, const char* name, Fn& slot) {
  slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

BrokerBinding bind_broker() {
  BrokerBinding binding;
  HMODULE library = LoadLibraryExW(L"webauthn.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (library == nullptr) {
    binding.load_error = GetLastError();
    if (binding.load_error == 0) binding.load_error = ERROR_MOD_NOT_FOUND;
    return binding;
  }
  using namespace broker_abi;
  resolve(library, kGetApiVersionNumberName, binding.get_api_version_number);
  resolve(library, kIsUserVerifyingPlatformAuthenticatorAvailableName,
          binding.is_user_verifying_platform_authenticator_available);
  resolve(library, kAuthenticatorMakeCredentialName, binding.make_credential);
  resolve(library, kFreeCredentialAttestationName, binding.free_credential_attestation);
  resolve(library, kAuthenticatorGetAssertionName, binding.get_assertion);
  resolve(library, kFreeAssertionName, binding.free_assertion);
  return binding;
}

}  // namespace

const BrokerBinding& broker() {
  // A function-local static is initialised exactly once, and concurrent
  // first callers wait for it.
  static const BrokerBinding binding = bind_broker();
  return binding;
}

DWORD broker_api_version() {
  const BrokerBinding& b = broker();
  return b.get_api_version_number != nullptr ? b.get_api_version_number() : 0;
}

HRESULT unbound_broker_hresult(const void* function) {
  if (broker().load_error != 0) return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  return function == nullptr ? HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND) : S_OK;
}

}  // namespace zanwel::webauthn
