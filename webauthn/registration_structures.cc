#include "webauthn/registration_structures.h"

#include <utility>

#include "common/wide_string.h"
#include "webauthn/broker_structures.h"

namespace zanwel::webauthn {

using namespace broker_abi;

RegistrationTexts registration_texts(const RegistrationOptions& options) {
  RegistrationTexts texts;
  texts.rpId = to_wide(options.rpId);
  texts.rpName = to_wide(options.rpName);
  texts.userName = to_wide(options.userName);
  texts.userDisplayName = to_wide(options.userDisplayName);
  return texts;
}

WEBAUTHN_RP_ENTITY_INFORMATION rp_entity(const RegistrationTexts& texts) {
  WEBAUTHN_RP_ENTITY_INFORMATION rp{};
  rp.dwVersion = kRpEntityInformationVersion;
  rp.pwszId = texts.rpId.c_str();
  rp.pwszName = texts.rpName.c_str();
  rp.pwszIcon = nullptr;
  return rp;
}

WEBAUTHN_USER_ENTITY_INFORMATION user_entity(const RegistrationOptions& options, const RegistrationTexts& texts) {
  WEBAUTHN_USER_ENTITY_INFORMATION user{};
  user.dwVersion = kUserEntityInformationVersion;
  user.cbId = broker_count(options.userId.size());
  user.pbId = const_cast<PBYTE>(options.userId.data());  // read only by the broker
  user.pwszName = texts.userName.c_str();
  user.pwszIcon = nullptr;
  user.pwszDisplayName = texts.userDisplayName.c_str();
  return user;
}

std::vector<WEBAUTHN_COSE_CREDENTIAL_PARAMETER> cose_parameter_entries(const std::vector<int32_t>& algorithms) {
  std::vector<WEBAUTHN_COSE_CREDENTIAL_PARAMETER> entries;
  entries.reserve(algorithms.size());
  for (const int32_t algorithm : algorithms) {
    WEBAUTHN_COSE_CREDENTIAL_PARAMETER entry{};
    entry.dwVersion = kCoseCredentialParameterVersion;
    entry.pwszCredentialType = kCredentialTypePublicKey;
    entry.lAlg = static_cast<LONG>(algorithm);
    entries.push_back(entry);
  }
  return entries;
}

WEBAUTHN_COSE_CREDENTIAL_PARAMETERS cose_parameters(std::vector<WEBAUTHN_COSE_CREDENTIAL_PARAMETER>& entries) {
  WEBAUTHN_COSE_CREDENTIAL_PARAMETERS parameters{};
  parameters.cCredentialParameters = broker_count(entries.size());
  parameters.pCredentialParameters = entries.empty() ? nullptr : entries.data();
  return parameters;
}

WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS make_credential_options(const RegistrationOptions& options,
                                                                       const WEBAUTHN_CREDENTIALS& exclusions,
                                                                       DWORD version) {
  WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS record{};
  fill_shared_options(record, options, exclusions, version);
  record.bRequireResidentKey = options.requireResidentKey ? TRUE : FALSE;
  record.dwAttestationConveyancePreference = options.attestation;
  // Exclusions go only through CredentialList: this list would carry
  // transports, which the module does not pass on.
  record.pExcludeCredentialList = nullptr;
  record.dwEnterpriseAttestation = options.enterpriseAttestation;
  record.dwLargeBlobSupport = 0;
  record.bPreferResidentKey = options.preferResidentKey ? TRUE : FALSE;
  record.bEnablePrf = FALSE;
  return record;
}

std::optional<RegistrationOutcome> registration_outcome(const WEBAUTHN_CREDENTIAL_ATTESTATION& attestation,
                                                        const RegistrationOptions& options) {
  std::optional<OwnedBytes> raw_id = copy_record_bytes(attestation.cbCredentialId, attestation.pbCredentialId);
  if (!raw_id) return std::nullopt;
  std::optional<OwnedBytes> attestation_object =
      copy_record_bytes(attestation.cbAttestationObject, attestation.pbAttestationObject);
  if (!attestation_object) return std::nullopt;

  // Older records end before dwUsedTransport; 0 says that none is known.
  const DWORD transport =
      attestation.dwVersion >= kAttestationVersionWithUsedTransport ? attestation.dwUsedTransport : 0;
  return RegistrationOutcome{
      /*rawId=*/std::move(*raw_id),
      /*attestationObject=*/std::move(*attestation_object),
      /*clientDataJSON=*/OwnedBytes(options.clientDataJSON.data(), options.clientDataJSON.size()),
      /*transport=*/transport,
  };
}

}  // namespace zanwel::webauthn
