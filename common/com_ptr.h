// An owned COM interface pointer: released exactly once, when it goes out of
// scope, so that every path out of a COM sequence lets go of what it holds in
// the reverse order of acquisition.
#pragma once

#include <unknwn.h>

#include "common/unique_handle.h"

namespace zanwel {

// Every interface derives from IUnknown, so one releaser serves them all.
struct ReleaseInterface {
  void operator()(IUnknown* pointer) const { pointer->Release(); }
};

template <typename Interface>
using ComPtr = UniqueHandle<Interface*, ReleaseInterface>;

}  // namespace zanwel
