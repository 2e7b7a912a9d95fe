// An open registry key, closed exactly once when it goes out of scope. What
// RegCloseKey says is of no use to the caller, so it is not reported.
#pragma once

#include <windows.h>

#include <utility>

namespace zanwel::win_shell {

class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  RegistryKey& operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
      close();
      key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
  }
  ~RegistryKey() { close(); }

  // For an out-parameter: closes what is held and hands out an empty slot.
  HKEY* put() {
    close();
    return &key_;
  }
  HKEY get() const { return key_; }

 private:
  void close() {
    if (HKEY key = std::exchange(key_, nullptr)) RegCloseKey(key);
  }

  HKEY key_ = nullptr;
};

}  // namespace zanwel::win_shell
