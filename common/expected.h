// A product or an AddonError: what every operation that can fail returns.
#pragma once

#include <utility>
#include <optional>
#include <variant>

#include "common/addon_error.h"

namespace zanwel {

template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(AddonError error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T take() { return std::move(std::get<0>(state_)); }
  T* operator->() { return &value(); }
  T& operator*() { return value(); }

  AddonError& error() { return std::get<1>(state_); }
  const AddonError& error() const { return std::get<1>(state_); }
  AddonError take_error() { return std::move(std::get<1>(state_)); }

 private:
  std::variant<T, AddonError> state_;
};

struct Success {};

template <>
class [[nodiscard]] Expected<void> {
 public:
  Expected() = default;
  Expected(Success) {}
  Expected(AddonError error) : error_(std::in_place, std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  AddonError& error() { return *error_; }
  const AddonError& error() const { return *error_; }
  AddonError take_error() { return std::move(*error_); }

 private:
  std::optional<AddonError> error_;
};

}  // namespace zanwel
