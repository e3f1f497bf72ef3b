#include "validator/support/sample_area.h"

#include <stdexcept>

namespace validator {

SampleArea::SampleArea(std::size_t capacity, AreaEnd end)
    : end_(end), pages_(capacity + GUARD_BYTES), limit_(pages_.limit()) {}

std::uint8_t* SampleArea::prepare(std::size_t bytes) {
  if (bytes + tail() > pages_.usableBytes()) {
    throw std::length_error("sample area too small");
  }
  // The start is aligned for every element type; the bytes between the area's end and the tail,
  // if any, are checked like the tail.
  const auto end = reinterpret_cast<std::uintptr_t>(limit_) - tail() - bytes;
  start_ = limit_ - (reinterpret_cast<std::uintptr_t>(limit_) - (end & ~std::uintptr_t{7}));
  bytes_ = bytes;
  for (std::size_t k = 0; k < span(); ++k) {
    start_[k] = markerByte(k);
  }
  return start_;
}

std::vector<std::uint8_t> SampleArea::observed() const {
  return {start_, limit_};
}

std::vector<std::uint8_t> SampleArea::marked() const {
  std::vector<std::uint8_t> bytes(span());
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    bytes[k] = markerByte(k);
  }
  return bytes;
}

}  // namespace validator
