// IRestrictedErrorInfo, the second face of an error information object
// that carries a restricted description next to the plain one.
//
// Declared here because MinGW's headers lack it. The identifier gets a
// suffix of ours so it can never collide with an IID_IRestrictedErrorInfo
// that a toolchain's uuid library or a newer header may define.
#pragma once

#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

struct IRestrictedErrorInfo : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetErrorDetails(BSTR* description, HRESULT* error, BSTR* restrictedDescription,
                                                    BSTR* capabilitySid) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReference(BSTR* reference) = 0;
};

// {82BA7092-4C88-427D-A7BC-16DD93FEB67E}
inline constexpr IID IID_IRestrictedErrorInfo_zanwel = {
    0x82BA7092, 0x4C88, 0x427D, {0xA7, 0xBC, 0x16, 0xDD, 0x93, 0xFE, 0xB6, 0x7E}};
