// A byte sequence the module owns: a copy of a Buffer's contents, or of a
// broker record's field, on its way to the worker thread or back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/live_objects.h"

namespace zanwel {

class OwnedBytes {
 public:
  OwnedBytes() = default;
  // Copies `size` bytes from `data` (which may be null when size is 0).
  OwnedBytes(const void* data, size_t size)
      : bytes_(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size) {}
  explicit OwnedBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  const uint8_t* data() const { return bytes_.data(); }
  uint8_t* data() { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  const std::vector<uint8_t>& vector() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  testing::LiveObject<testing::LiveKind::OwnedBytes> counted_;
};

}  // namespace zanwel
