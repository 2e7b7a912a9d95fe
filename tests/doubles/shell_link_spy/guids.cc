#include "tests/doubles/shell_link_spy/guids.h"

#include <cstdio>
#include <cstring>

namespace shell_link_spy {
namespace {

struct NamedInterface {
  GUID iid;
  const char* name;
};

// Besides the spy's own interfaces, ones a caller or COM itself commonly asks
// for, so that an unexpected query reads as a name in the log.
constexpr NamedInterface kNamedInterfaces[] = {
    {kIidUnknown, "IUnknown"},
    {kIidClassFactory, "IClassFactory"},
    {kIidShellLinkW, "IShellLinkW"},
    {{0x000214EE, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, "IShellLinkA"},
    {kIidPropertyStore, "IPropertyStore"},
    {kIidPersist, "IPersist"},
    {kIidPersistFile, "IPersistFile"},
    {{0x00000109, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, "IPersistStream"},
    {{0x00000003, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, "IMarshal"},
    {{0x00000018, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, "IStdMarshalInfo"},
    {{0x0000001B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, "IIdentityUnmarshal"},
    {{0x00000019, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}, "IExternalConnection"},
    {{0x45E2B4AE, 0xB1C3, 0x11D0, {0xB9, 0x2F, 0x00, 0xA0, 0xC9, 0x03, 0x12, 0xE1}}, "IShellLinkDataList"},
    {kIidErrorInfo, "IErrorInfo"},
};

}  // namespace

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

std::string GuidText(const GUID& g) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

const char* InterfaceName(const GUID& iid) {
  for (const auto& known : kNamedInterfaces) {
    if (SameGuid(known.iid, iid)) return known.name;
  }
  return nullptr;
}

}  // namespace shell_link_spy
