// The broker's input records as JSON, field by field under the records'
// own field names, for the call log. Null record pointers become null;
// options are read through their whole version-7 layout whatever their
// dwVersion says, because the module always fills them whole and the tests
// check every field.
#pragma once

#include <string>

#include "webauthn/broker_abi.h"

namespace broker_double {

std::string describe(const broker_abi::WEBAUTHN_RP_ENTITY_INFORMATION* rp);
std::string describe(const broker_abi::WEBAUTHN_USER_ENTITY_INFORMATION* user);
std::string describe(const broker_abi::WEBAUTHN_COSE_CREDENTIAL_PARAMETERS* parameters);
std::string describe(const broker_abi::WEBAUTHN_CLIENT_DATA* client_data);
std::string describe(const broker_abi::WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS* options);
std::string describe(const broker_abi::WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS* options);

// A window handle as the decimal text of its 64 bits: JSON numbers lose
// precision past 2^53.
std::string describe_window(HWND window);

}  // namespace broker_double
