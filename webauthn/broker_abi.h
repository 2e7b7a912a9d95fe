// The binary interface of the Windows WebAuthn broker (webauthn.dll), x64.
//
// Declared here rather than taken from the toolchain: MinGW's webauthn.h
// stops at API version 3, and the module fills the options records through
// their version-7 layouts. Every layout below is pinned by static_asserts,
// so a field slipped out of place fails the build instead of sending the
// broker garbage. The test double of the broker compiles against this same
// header, which is why it is its own file and carries no module logic.
#pragma once

#include <windows.h>

#include <cstddef>

namespace broker_abi {

// ---------------------------------------------------------------------------
// Records the module neither builds nor reads: only their pointers occur.

struct WEBAUTHN_EXTENSION;
struct WEBAUTHN_CREDENTIAL_LIST;
struct WEBAUTHN_HMAC_SECRET_SALT;
struct WEBAUTHN_HMAC_SECRET_SALT_VALUES;

// ---------------------------------------------------------------------------
// Small records.

struct WEBAUTHN_RP_ENTITY_INFORMATION {
  DWORD dwVersion;
  PCWSTR pwszId;
  PCWSTR pwszName;
  PCWSTR pwszIcon;
};

struct WEBAUTHN_USER_ENTITY_INFORMATION {
  DWORD dwVersion;
  DWORD cbId;
  PBYTE pbId;
  PCWSTR pwszName;
  PCWSTR pwszIcon;
  PCWSTR pwszDisplayName;
};

struct WEBAUTHN_CLIENT_DATA {
  DWORD dwVersion;
  DWORD cbClientDataJSON;
  PBYTE pbClientDataJSON;
  PCWSTR pwszHashAlgId;
};

struct WEBAUTHN_COSE_CREDENTIAL_PARAMETER {
  DWORD dwVersion;
  PCWSTR pwszCredentialType;
  LONG lAlg;
};

struct WEBAUTHN_COSE_CREDENTIAL_PARAMETERS {
  DWORD cCredentialParameters;
  WEBAUTHN_COSE_CREDENTIAL_PARAMETER* pCredentialParameters;
};

struct WEBAUTHN_CREDENTIAL {
  DWORD dwVersion;
  DWORD cbId;
  PBYTE pbId;
  PCWSTR pwszCredentialType;
};

struct WEBAUTHN_CREDENTIALS {
  DWORD cCredentials;
  WEBAUTHN_CREDENTIAL* pCredentials;
};

struct WEBAUTHN_EXTENSIONS {
  DWORD cExtensions;
  WEBAUTHN_EXTENSION* pExtensions;
};

// ---------------------------------------------------------------------------
// Options of make-credential, version-7 layout. The comment on each group
// names the record version that added it: the broker reads only the fields
// up to the version written into dwVersion.

struct WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS {
  // version 1
  DWORD dwVersion;
  DWORD dwTimeoutMilliseconds;
  WEBAUTHN_CREDENTIALS CredentialList;
  WEBAUTHN_EXTENSIONS Extensions;
  DWORD dwAuthenticatorAttachment;
  BOOL bRequireResidentKey;
  DWORD dwUserVerificationRequirement;
  DWORD dwAttestationConveyancePreference;
  DWORD dwFlags;
  // version 2
  GUID* pCancellationId;
  // version 3
  WEBAUTHN_CREDENTIAL_LIST* pExcludeCredentialList;
  // version 4
  DWORD dwEnterpriseAttestation;
  DWORD dwLargeBlobSupport;
  BOOL bPreferResidentKey;
  // version 5
  BOOL bBrowserInPrivateMode;
  // version 6
  BOOL bEnablePrf;
  // version 7
  void* pLinkedDevice;
  DWORD cbJsonExt;
  PBYTE pbJsonExt;
};

// ---------------------------------------------------------------------------
// Options of get-assertion, version-7 layout.

struct WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS {
  // version 1
  DWORD dwVersion;
  DWORD dwTimeoutMilliseconds;
  WEBAUTHN_CREDENTIALS CredentialList;
  WEBAUTHN_EXTENSIONS Extensions;
  DWORD dwAuthenticatorAttachment;
  DWORD dwUserVerificationRequirement;
  DWORD dwFlags;
  // version 2
  PCWSTR pwszU2fAppId;
  BOOL* pbU2fAppId;
  // version 3
  GUID* pCancellationId;
  // version 4
  WEBAUTHN_CREDENTIAL_LIST* pAllowCredentialList;
  // version 5
  DWORD dwCredLargeBlobOperation;
  DWORD cbCredLargeBlob;
  PBYTE pbCredLargeBlob;
  // version 6
  WEBAUTHN_HMAC_SECRET_SALT_VALUES* pHmacSecretSaltValues;
  BOOL bBrowserInPrivateMode;
  // version 7
  void* pLinkedDevice;
  BOOL bAutoFill;
  DWORD cbJsonExt;
  PBYTE pbJsonExt;
};

// ---------------------------------------------------------------------------
// What make-credential returns, through version 6. A record of version N
// owns only the fields up to version N: reading past them reads memory the
// broker never promised.

struct WEBAUTHN_CREDENTIAL_ATTESTATION {
  // version 1
  DWORD dwVersion;
  PCWSTR pwszFormatType;
  DWORD cbAuthenticatorData;
  PBYTE pbAuthenticatorData;
  DWORD cbAttestation;
  PBYTE pbAttestation;
  DWORD dwAttestationDecodeType;
  void* pvAttestationDecode;
  DWORD cbAttestationObject;
  PBYTE pbAttestationObject;
  DWORD cbCredentialId;
  PBYTE pbCredentialId;
  // version 2
  WEBAUTHN_EXTENSIONS Extensions;
  // version 3
  DWORD dwUsedTransport;
  // version 4
  BOOL bEpAtt;
  BOOL bLargeBlobSupported;
  BOOL bResidentKey;
  // version 5
  BOOL bPrfEnabled;
  // version 6
  DWORD cbUnsignedExtensionOutputs;
  PBYTE pbUnsignedExtensionOutputs;
};

// ---------------------------------------------------------------------------
// What get-assertion returns, through version 5.

struct WEBAUTHN_ASSERTION {
  // version 1
  DWORD dwVersion;
  DWORD cbAuthenticatorData;
  PBYTE pbAuthenticatorData;
  DWORD cbSignature;
  PBYTE pbSignature;
  WEBAUTHN_CREDENTIAL Credential;
  DWORD cbUserId;
  PBYTE pbUserId;
  // version 2
  WEBAUTHN_EXTENSIONS Extensions;
  DWORD cbCredLargeBlob;
  PBYTE pbCredLargeBlob;
  DWORD dwCredLargeBlobStatus;
  // version 3
  WEBAUTHN_HMAC_SECRET_SALT* pHmacSecret;
  // version 4
  DWORD dwUsedTransport;
  // version 5
  DWORD cbUnsignedExtensionOutputs;
  PBYTE pbUnsignedExtensionOutputs;
};

// ---------------------------------------------------------------------------
// Version numbers.

// The newest options layout declared above; the module writes
// min(API version, this) into the options' dwVersion.
constexpr DWORD kMaxOptionsVersion = 7;

constexpr DWORD kRpEntityInformationVersion = 1;
constexpr DWORD kUserEntityInformationVersion = 1;
constexpr DWORD kClientDataVersion = 1;
constexpr DWORD kCoseCredentialParameterVersion = 1;
constexpr DWORD kCredentialVersion = 1;

// The first record versions that carry a field the module reads.
constexpr DWORD kAttestationVersionWithUsedTransport = 3;
constexpr DWORD kAssertionVersionWithUsedTransport = 4;

// ---------------------------------------------------------------------------
// Constant texts and values of the records.

constexpr PCWSTR kCredentialTypePublicKey = L"public-key";
constexpr PCWSTR kHashAlgorithmSha256 = L"SHA-256";

// dwUsedTransport bits.
constexpr DWORD kTransportUsb = 0x00000001;
constexpr DWORD kTransportNfc = 0x00000002;
constexpr DWORD kTransportBle = 0x00000004;
constexpr DWORD kTransportTest = 0x00000008;
constexpr DWORD kTransportInternal = 0x00000010;
constexpr DWORD kTransportHybrid = 0x00000020;

// dwAuthenticatorAttachment.
constexpr DWORD kAttachmentAny = 0;
constexpr DWORD kAttachmentPlatform = 1;
constexpr DWORD kAttachmentCrossPlatform = 2;
constexpr DWORD kAttachmentCrossPlatformU2fV2 = 3;

// dwUserVerificationRequirement.
constexpr DWORD kUserVerificationAny = 0;
constexpr DWORD kUserVerificationRequired = 1;
constexpr DWORD kUserVerificationPreferred = 2;
constexpr DWORD kUserVerificationDiscouraged = 3;

// dwAttestationConveyancePreference.
constexpr DWORD kAttestationConveyanceAny = 0;
constexpr DWORD kAttestationConveyanceNone = 1;
constexpr DWORD kAttestationConveyanceIndirect = 2;
constexpr DWORD kAttestationConveyanceDirect = 3;

// ---------------------------------------------------------------------------
// Exported functions, by the names GetProcAddress needs.

constexpr const char kGetApiVersionNumberName[] = "WebAuthNGetApiVersionNumber";
constexpr const char kIsUserVerifyingPlatformAuthenticatorAvailableName[] =
    "WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable";
constexpr const char kAuthenticatorMakeCredentialName[] = "WebAuthNAuthenticatorMakeCredential";
constexpr const char kAuthenticatorGetAssertionName[] = "WebAuthNAuthenticatorGetAssertion";
constexpr const char kFreeCredentialAttestationName[] = "WebAuthNFreeCredentialAttestation";
constexpr const char kFreeAssertionName[] = "WebAuthNFreeAssertion";

typedef DWORD(WINAPI* PFN_WebAuthNGetApiVersionNumber)();
typedef HRESULT(WINAPI* PFN_WebAuthNIsUserVerifyingPlatformAuthenticatorAvailable)(BOOL* pbIsUserVerifyingPlatformAuthenticatorAvailable);
typedef HRESULT(WINAPI* PFN_WebAuthNAuthenticatorMakeCredential)(
    HWND hWnd, const WEBAUTHN_RP_ENTITY_INFORMATION* pRpInformation,
    const WEBAUTHN_USER_ENTITY_INFORMATION* pUserInformation,
    const WEBAUTHN_COSE_CREDENTIAL_PARAMETERS* pPubKeyCredParams, const WEBAUTHN_CLIENT_DATA* pWebAuthNClientData,
    const WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS* pWebAuthNMakeCredentialOptions,
    WEBAUTHN_CREDENTIAL_ATTESTATION** ppWebAuthNCredentialAttestation);
typedef HRESULT(WINAPI* PFN_WebAuthNAuthenticatorGetAssertion)(
    HWND hWnd, PCWSTR pwszRpId, const WEBAUTHN_CLIENT_DATA* pWebAuthNClientData,
    const WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS* pWebAuthNGetAssertionOptions,
    WEBAUTHN_ASSERTION** ppWebAuthNAssertion);
typedef void(WINAPI* PFN_WebAuthNFreeCredentialAttestation)(WEBAUTHN_CREDENTIAL_ATTESTATION* pWebAuthNCredentialAttestation);
typedef void(WINAPI* PFN_WebAuthNFreeAssertion)(WEBAUTHN_ASSERTION* pWebAuthNAssertion);

// ---------------------------------------------------------------------------
// Layout pins (x64).

static_assert(sizeof(void*) == 8, "the broker's layouts below are those of x64");
static_assert(sizeof(DWORD) == 4 && sizeof(BOOL) == 4 && sizeof(LONG) == 4, "32-bit scalars");
static_assert(sizeof(GUID) == 16, "GUID");

static_assert(sizeof(WEBAUTHN_RP_ENTITY_INFORMATION) == 32, "RP entity");
static_assert(offsetof(WEBAUTHN_RP_ENTITY_INFORMATION, pwszId) == 8, "RP entity");
static_assert(offsetof(WEBAUTHN_RP_ENTITY_INFORMATION, pwszName) == 16, "RP entity");
static_assert(offsetof(WEBAUTHN_RP_ENTITY_INFORMATION, pwszIcon) == 24, "RP entity");

static_assert(sizeof(WEBAUTHN_USER_ENTITY_INFORMATION) == 40, "user entity");
static_assert(offsetof(WEBAUTHN_USER_ENTITY_INFORMATION, cbId) == 4, "user entity");
static_assert(offsetof(WEBAUTHN_USER_ENTITY_INFORMATION, pbId) == 8, "user entity");
static_assert(offsetof(WEBAUTHN_USER_ENTITY_INFORMATION, pwszName) == 16, "user entity");
static_assert(offsetof(WEBAUTHN_USER_ENTITY_INFORMATION, pwszIcon) == 24, "user entity");
static_assert(offsetof(WEBAUTHN_USER_ENTITY_INFORMATION, pwszDisplayName) == 32, "user entity");

static_assert(sizeof(WEBAUTHN_CLIENT_DATA) == 24, "client data");
static_assert(offsetof(WEBAUTHN_CLIENT_DATA, cbClientDataJSON) == 4, "client data");
static_assert(offsetof(WEBAUTHN_CLIENT_DATA, pbClientDataJSON) == 8, "client data");
static_assert(offsetof(WEBAUTHN_CLIENT_DATA, pwszHashAlgId) == 16, "client data");

static_assert(sizeof(WEBAUTHN_COSE_CREDENTIAL_PARAMETER) == 24, "COSE parameter");
static_assert(offsetof(WEBAUTHN_COSE_CREDENTIAL_PARAMETER, pwszCredentialType) == 8, "COSE parameter");
static_assert(offsetof(WEBAUTHN_COSE_CREDENTIAL_PARAMETER, lAlg) == 16, "COSE parameter");

static_assert(sizeof(WEBAUTHN_COSE_CREDENTIAL_PARAMETERS) == 16, "COSE parameters");
static_assert(offsetof(WEBAUTHN_COSE_CREDENTIAL_PARAMETERS, pCredentialParameters) == 8, "COSE parameters");

static_assert(sizeof(WEBAUTHN_CREDENTIAL) == 24, "credential");
static_assert(offsetof(WEBAUTHN_CREDENTIAL, cbId) == 4, "credential");
static_assert(offsetof(WEBAUTHN_CREDENTIAL, pbId) == 8, "credential");
static_assert(offsetof(WEBAUTHN_CREDENTIAL, pwszCredentialType) == 16, "credential");

static_assert(sizeof(WEBAUTHN_CREDENTIALS) == 16, "credentials");
static_assert(offsetof(WEBAUTHN_CREDENTIALS, pCredentials) == 8, "credentials");

static_assert(sizeof(WEBAUTHN_EXTENSIONS) == 16, "extensions");
static_assert(offsetof(WEBAUTHN_EXTENSIONS, pExtensions) == 8, "extensions");

static_assert(sizeof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS) == 128, "make-credential options v7");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwTimeoutMilliseconds) == 4, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, CredentialList) == 8, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, Extensions) == 24, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwAuthenticatorAttachment) == 40, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, bRequireResidentKey) == 44, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwUserVerificationRequirement) == 48, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwAttestationConveyancePreference) == 52, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwFlags) == 56, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, pCancellationId) == 64, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, pExcludeCredentialList) == 72, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwEnterpriseAttestation) == 80, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, dwLargeBlobSupport) == 84, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, bPreferResidentKey) == 88, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, bBrowserInPrivateMode) == 92, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, bEnablePrf) == 96, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, pLinkedDevice) == 104, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, cbJsonExt) == 112, "mc options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_MAKE_CREDENTIAL_OPTIONS, pbJsonExt) == 120, "mc options");

static_assert(sizeof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS) == 144, "get-assertion options v7");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, dwTimeoutMilliseconds) == 4, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, CredentialList) == 8, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, Extensions) == 24, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, dwAuthenticatorAttachment) == 40, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, dwUserVerificationRequirement) == 44, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, dwFlags) == 48, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pwszU2fAppId) == 56, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pbU2fAppId) == 64, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pCancellationId) == 72, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pAllowCredentialList) == 80, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, dwCredLargeBlobOperation) == 88, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, cbCredLargeBlob) == 92, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pbCredLargeBlob) == 96, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pHmacSecretSaltValues) == 104, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, bBrowserInPrivateMode) == 112, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pLinkedDevice) == 120, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, bAutoFill) == 128, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, cbJsonExt) == 132, "ga options");
static_assert(offsetof(WEBAUTHN_AUTHENTICATOR_GET_ASSERTION_OPTIONS, pbJsonExt) == 136, "ga options");

static_assert(sizeof(WEBAUTHN_CREDENTIAL_ATTESTATION) == 144, "attestation v6");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pwszFormatType) == 8, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, cbAuthenticatorData) == 16, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pbAuthenticatorData) == 24, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, cbAttestation) == 32, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pbAttestation) == 40, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, dwAttestationDecodeType) == 48, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pvAttestationDecode) == 56, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, cbAttestationObject) == 64, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pbAttestationObject) == 72, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, cbCredentialId) == 80, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pbCredentialId) == 88, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, Extensions) == 96, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, dwUsedTransport) == 112, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, bEpAtt) == 116, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, bLargeBlobSupported) == 120, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, bResidentKey) == 124, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, bPrfEnabled) == 128, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, cbUnsignedExtensionOutputs) == 132, "attestation");
static_assert(offsetof(WEBAUTHN_CREDENTIAL_ATTESTATION, pbUnsignedExtensionOutputs) == 136, "attestation");

static_assert(sizeof(WEBAUTHN_ASSERTION) == 136, "assertion v5");
static_assert(offsetof(WEBAUTHN_ASSERTION, cbAuthenticatorData) == 4, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, pbAuthenticatorData) == 8, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, cbSignature) == 16, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, pbSignature) == 24, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, Credential) == 32, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, cbUserId) == 56, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, pbUserId) == 64, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, Extensions) == 72, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, cbCredLargeBlob) == 88, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, pbCredLargeBlob) == 96, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, dwCredLargeBlobStatus) == 104, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, pHmacSecret) == 112, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, dwUsedTransport) == 120, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, cbUnsignedExtensionOutputs) == 124, "assertion");
static_assert(offsetof(WEBAUTHN_ASSERTION, pbUnsignedExtensionOutputs) == 128, "assertion");

}  // namespace broker_abi
