// A host-owned output pin: a sample area filled with a marker, with guard bytes after it, so that
// an unwritten element or a write past the end shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/pin_record.h"
#include "host/zk_effect.h"

class TestPin {
 public:
  static constexpr std::uint8_t MARKER = 0xA5;
  static constexpr std::size_t GUARD_BYTES = 64;

  // An area of areaBytes bytes, all marker, for a record with these flags and this count.
  TestPin(std::int32_t flags, std::int32_t sampleCount, std::size_t areaBytes)
      : bytes_(areaBytes + GUARD_BYTES, MARKER) {
    record_.data = bytes_.data();
    record_.formatFlags = flags;
    record_.sampleCount = sampleCount;
    outputs_[0] = &record_;
  }

  // Runs one process call of the instance on this pin.
  std::int32_t processOn(ZKEffect& effect) { return effect.process(0, outputs_, 0); }

  PinRecord& record() { return record_; }

  template <typename Element>
  Element element(std::size_t index) const {
    Element value;
    std::memcpy(&value, bytes_.data() + index * sizeof(Element), sizeof(Element));
    return value;
  }

  // Bytes from the start of the area that are no longer the marker, counted up to the first one
  // that still is.
  std::size_t changedPrefix() const {
    std::size_t n = 0;
    while (n < bytes_.size() && bytes_[n] != MARKER) {
      ++n;
    }
    return n;
  }

  bool zeroBytes(std::size_t from, std::size_t to) const { return allEqual(from, to, 0); }
  bool markerFrom(std::size_t from) const { return allEqual(from, bytes_.size(), MARKER); }

 private:
  bool allEqual(std::size_t from, std::size_t to, std::uint8_t value) const {
    for (std::size_t i = from; i < to; ++i) {
      if (bytes_[i] != value) {
        return false;
      }
    }
    return true;
  }

  std::vector<std::uint8_t> bytes_;
  PinRecord record_{};
  PinRecord* outputs_[1];
};
