// An owned COM interface pointer: released exactly once, when it goes out of
// scope, so that every path out of a COM sequence lets go of what it holds in
// the reverse order of acquisition.
#pragma once

#include <unknwn.h>

#include <utility>

namespace zanwel::win_shell {

template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ~ComPtr() { reset(); }

  void reset() {
    if (Interface* pointer = std::exchange(pointer_, nullptr)) pointer->Release();
  }

  // For an out-parameter: releases what is held and hands out a NULL slot.
  Interface** put() {
    reset();
    return &pointer_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

 private:
  Interface* pointer_ = nullptr;
};

}  // namespace zanwel::win_shell
