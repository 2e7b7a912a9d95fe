#include "tests/doubles/broker/request_json.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/doubles/shared/json_text.h"

namespace broker_double {

namespace json = test_doubles::json;

namespace {

using namespace broker_abi;

std::string dword(DWORD value) { return json::unsigned_number(value); }
std::string boolean_field(BOOL value) { return json::number(value); }

std::string describe_credential(const WEBAUTHN_CREDENTIAL& credential) {
  return json::object({{"dwVersion", dword(credential.dwVersion)},
                       {"cbId", dword(credential.cbId)},
                       {"pbId", json::hex(credential.pbId, credential.cbId)},
                       {"pwszCredentialType", json::wide_string(credential.pwszCredentialType)}});
}

std::string describe_credentials(const WEBAUTHN_CREDENTIALS& credentials) {
  std::string entries = json::null();
  if (credentials.pCredentials) {
    std::vector<std::string> described;
    for (DWORD i = 0; i < credentials.cCredentials; ++i) described.push_back(describe_credential(credentials.pCredentials[i]));
    entries = json::array(described);
  }
  return json::object({{"cCredentials", dword(credentials.cCredentials)}, {"pCredentials", entries}});
}

std::string describe_extensions(const WEBAUTHN_EXTENSIONS& extensions) {
  return json::object({{"cExtensions", dword(extensions.cExtensions)}, {"pExtensions", json::pointer(extensions.pExtensions)}});
}

// The fields that both options records begin with, then the ones that
// record adds in its own layout order.
template <typename Options>
std::string describe_options(const Options& options, std::initializer_list<json::Member> own_fields) {
  std::vector<json::Member> fields{
      {"dwVersion", dword(options.dwVersion)},
      {"dwTimeoutMilliseconds", dword(options.dwTimeoutMilliseconds)},
      {"CredentialList", describe_credentials(options.CredentialList)},
      {"Extensions", describe_extensions(options.Extensions)},
      {"dwAuthenticatorAttachment", dword(options.dwAuthenticatorAttachment)},
  };
  fields.insert(fields.end(), own_fields);
  return json::object(fields);
}

}  // namespace

std::string describe(const WEBAUTHN_RP_ENTITY_INFORMATION* rp) {
  if (!rp) return json::null();
  return json::object({{"dwVersion", dword(rp->dwVersion)},
                       {"pwszId", json::wide_string(rp->pwszId)},
                       {"pwszName", json::wide_string(rp->pwszName)},
                       {"pwszIcon", json::wide_string(rp->pwszIcon)}});
}

std::string describe(const WEBAUTHN_USER_ENTITY_INFORMATION* user) {
  if (!user) return json::null();
  return json::object({{"dwVersion", dword(user->dwVersion)},
                       {"cbId", dword(user->cbId)},
                       {"pbId", json::hex(user->pbId, user->cbId)},
                       {"pwszName", json::wide_string(user->pwszName)},
                       {"pwszIcon", json::wide_string(user->pwszIcon)},
                       {"pwszDisplayName", json::wide_string(user->pwszDisplayName)}});
}

std::string describe(const WEBAUTHN_COSE_CREDENTIAL_PARAMETERS* parameters) {
  if (!parameters) return json::null();
  std::string entries = json::null();
  if (parameters->pCredentialParameters) {
    std::vector<std::string> described;
    for (DWORD i = 0; i < parameters->cCredentialParameters; ++i) {
      const WEBAUTHN_COSE_CREDENTIAL_PARAMETER& entry = parameters->pCredentialParameters[i];
      described.push_back(json::object({{"dwVersion", dword(entry.dwVersion)},
                                        {"pwszCredentialType", json::wide_string(entry.pwszCredentialType)},
                                        {"lAlg", json::number(entry.lAlg)}}));
    }
    entries = json::array(described);
  }
  return json::object({{"cCredentialParameters", dword(parameters->cCredentialParameters)},
                       {"pCredentialParameters", entries}});
}

std::string describe(const WEBAUTHN_CLIENT_DATA* client_data) {
  if (!client_data) return json::null();
  return json::object({{"dwVersion", dword(client_data->dwVersion)},
                       {"cbClientDataJSON", dword(client_data->cbClientDataJSON)},
                       {"pbClientDataJSON", json::hex(client_data->pbClientDataJSON, client_data->cbClientDataJSON)},
                       {"pwszHashAlgId", json::wide_string(client_data->pwszHashAlgId)}});
}

std::string describe(const WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS* options) {
  if (!options) return json::null();
  return describe_options(*options, {
      {"bRequireResidentKey", boolean_field(options->bRequireResidentKey)},
      {"dwUserVerificationRequirement", dword(options->dwUserVerificationRequirement)},
      {"dwAttestationConveyancePreference", dword(options->dwAttestationConveyancePreference)},
      {"dwFlags", dword(options->dwFlags)},
      {"pCancellationId", json::guid(options->pCancellationId)},
      {"pExcludeCredentialList", json::pointer(options->pExcludeCredentialList)},
      {"dwEnterpriseAttestation", dword(options->dwEnterpriseAttestation)},
      {"dwLargeBlobSupport", dword(options->dwLargeBlobSupport)},
      {"bPreferResidentKey", boolean_field(options->bPreferResidentKey)},
      {"bBrowserInPrivateMode", boolean_field(options->bBrowserInPrivateMode)},
      {"bEnablePrf", boolean_field(options->bEnablePrf)},
      {"pLinkedDevice", json::pointer(options->pLinkedDevice)},
      {"cbJsonExt", dword(options->cbJsonExt)},
      {"pbJsonExt", json::hex(options->pbJsonExt, options->cbJsonExt)},
  });
}

std::string describe(const WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS* options) {
  if (!options) return json::null();
  return describe_options(*options, {
      {"dwUserVerificationRequirement", dword(options->dwUserVerificationRequirement)},
      {"dwFlags", dword(options->dwFlags)},
      {"pwszU2fAppId", json::wide_string(options->pwszU2fAppId)},
      {"pbU2fAppId", json::pointer(options->pbU2fAppId)},
      {"pCancellationId", json::guid(options->pCancellationId)},
      {"pAllowCredentialList", json::pointer(options->pAllowCredentialList)},
      {"dwCredLargeBlobOperation", dword(options->dwCredLargeBlobOperation)},
      {"cbCredLargeBlob", dword(options->cbCredLargeBlob)},
      {"pbCredLargeBlob", json::hex(options->pbCredLargeBlob, options->cbCredLargeBlob)},
      {"pHmacSecretSaltValues", json::pointer(options->pHmacSecretSaltValues)},
      {"bBrowserInPrivateMode", boolean_field(options->bBrowserInPrivateMode)},
      {"pLinkedDevice", json::pointer(options->pLinkedDevice)},
      {"bAutoFill", boolean_field(options->bAutoFill)},
      {"cbJsonExt", dword(options->cbJsonExt)},
      {"pbJsonExt", json::hex(options->pbJsonExt, options->cbJsonExt)},
  });
}

std::string describe_window(HWND window) {
  return json::ascii_string(std::to_string(reinterpret_cast<std::uintptr_t>(window)));
}

}  // namespace broker_double
