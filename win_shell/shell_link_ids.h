// The class, interface and property identifiers of the shell link, spelled
// out here: MinGW's headers lack the toast activator key, and a copy of our
// own does not depend on which identifiers a toolchain's uuid library has.
// The names carry a suffix so that they never collide with an SDK's.
#pragma once

#include <windows.h>
#include <propsys.h>

namespace zanwel::win_shell {

// {00021401-0000-0000-C000-000000000046}
inline constexpr CLSID kClsidShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {000214F9-0000-0000-C000-000000000046}
inline constexpr IID kIidShellLinkW = {0x000214F9, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// {886D8EEB-8CF2-4446-8D02-CDBA1DBDCF99}
inline constexpr IID kIidPropertyStore = {
    0x886D8EEB, 0x8CF2, 0x4446, {0x8D, 0x02, 0xCD, 0xBA, 0x1D, 0xBD, 0xCF, 0x99}};
// {0000010B-0000-0000-C000-000000000046}
inline constexpr IID kIidPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Both application-identity properties share the format identifier
// {9F4C2855-9F79-4B39-A8D0-E1D42DE1D5F3}.
inline constexpr GUID kFmtidAppUserModel = {
    0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}};
inline constexpr PROPERTYKEY PKEY_AppUserModel_ID_zanwel = {kFmtidAppUserModel, 5};
inline constexpr PROPERTYKEY PKEY_AppUserModel_ToastActivatorCLSID_zanwel = {kFmtidAppUserModel, 26};

}  // namespace zanwel::win_shell
