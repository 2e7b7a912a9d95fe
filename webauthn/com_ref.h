// One owned reference to a COM interface, released when the owner lets go.
#pragma once

#include <unknwn.h>

#include "common/unique_handle.h"

namespace zanwel::webauthn {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

template <typename Interface>
using ComRef = UniqueHandle<Interface*, ComRelease>;

}  // namespace zanwel::webauthn
