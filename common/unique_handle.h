// The one owner of every handle the modules hold: registry keys, libraries,
// BSTRs, LocalAlloc'd text, COM interfaces and broker records. A handle is a
// pointer-like value whose value-initialised state means "nothing held"; the
// releaser is called exactly once for anything else, when the owner lets go.
#pragma once

#include <type_traits>
#include <utility>

namespace zanwel {

// A release function known at compile time, such as RegCloseKey. What it
// returns is of no use to an owner that is letting go, so it is dropped.
template <auto Release>
struct ReleaseWith {
  template <typename Handle>
  void operator()(Handle handle) const {
    Release(handle);
  }
};

template <typename Handle, typename Releaser>
class UniqueHandle {
  static_assert(std::is_trivially_copyable_v<Handle>, "a handle is a plain value");

 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle, Releaser releaser = Releaser())
      : handle_(handle), releaser_(std::move(releaser)) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()), releaser_(std::move(other.releaser_)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset(other.release());
      releaser_ = std::move(other.releaser_);
    }
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Handle(); }

  // For a pointer to an interface or a record.
  template <typename H = Handle, typename = std::enable_if_t<std::is_pointer_v<H>>>
  H operator->() const {
    return handle_;
  }

  // For an out-parameter: lets go of what is held and hands out an empty slot.
  Handle* put() {
    reset();
    return &handle_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  // Gives up ownership without releasing.
  [[nodiscard]] Handle release() { return std::exchange(handle_, Handle()); }

  void reset(Handle handle = Handle()) {
    Handle previous = std::exchange(handle_, handle);
    if (previous != Handle()) releaser_(previous);
  }

 private:
  Handle handle_ = Handle();
  Releaser releaser_;
};

// An owner whose release function is fixed at compile time, in the manner of
// unique_any<T, decltype(&Close), Close>.
template <typename Handle, auto Release>
using UniqueAny = UniqueHandle<Handle, ReleaseWith<Release>>;

}  // namespace zanwel
