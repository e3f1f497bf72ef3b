// A host-owned sample area for one process call: a marker pattern before the call, and after the
// area either guard bytes that carry the pattern on or a page that faults on any access.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/no_access_page.h"

namespace validator {

enum class AreaEnd { guardBytes, noAccessPage };

class SampleArea {
 public:
  static constexpr std::size_t GUARD_BYTES = 64;

  // Room for at most capacity bytes of area.
  SampleArea(std::size_t capacity, AreaEnd end);
  SampleArea(const SampleArea&) = delete;
  SampleArea& operator=(const SampleArea&) = delete;

  // Lays out an area of `bytes` bytes, filled with the marker, with its end as configured.
  // Returns the area's start.
  std::uint8_t* prepare(std::size_t bytes);

  // The area and every byte after it up to the faulting page, as they stand and as the marker
  // left them.
  std::vector<std::uint8_t> observed() const;
  std::vector<std::uint8_t> marked() const;

  AreaEnd end() const { return end_; }

 private:
  std::size_t tail() const { return end_ == AreaEnd::guardBytes ? GUARD_BYTES : 0; }
  std::size_t span() const { return static_cast<std::size_t>(limit_ - start_); }

  AreaEnd end_;
  // The page after them faults in both configurations; with guard bytes the area stops short of
  // it.
  GuardedPages pages_;
  std::uint8_t* limit_;  // one past the last byte that may be used
  std::uint8_t* start_ = nullptr;
  std::size_t bytes_ = 0;
};

// The marker byte at position k of an area.
inline std::uint8_t markerByte(std::size_t k) {
  return static_cast<std::uint8_t>(0xA5u ^ (k * 0x3Bu));
}

}  // namespace validator
