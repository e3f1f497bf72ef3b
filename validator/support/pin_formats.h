// Which pin formats the module accepts, and the combinations of the known flags.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/interface/interface.h"

namespace validator {

// A block of doubles by itself, or a carrier (stream or value) with at least one sample type.
inline bool acceptable(std::int32_t flags) {
  const bool carrier = (flags & (iface::PIN_STREAM | iface::PIN_VALUE)) != 0;
  const bool type =
      (flags & (iface::PIN_F64 | iface::PIN_F32 | iface::PIN_I32 | iface::PIN_I16)) != 0;
  return (flags & iface::PIN_F64_BLOCK) != 0 || (carrier && type);
}

// Every combination of the seven known flags.
inline std::vector<std::int32_t> knownFlagCombinations() {
  std::vector<std::int32_t> all;
  for (std::uint32_t subset = 0; subset < (1u << 7); ++subset) {
    std::int32_t flags = 0;
    for (std::uint32_t bit = 0; bit < 7; ++bit) {
      if ((subset & (1u << bit)) != 0) {
        flags |= iface::KNOWN_PIN_FLAGS[bit];
      }
    }
    all.push_back(flags);
  }
  return all;
}

// The formats of one block or one value each, and multi-flag pins whose branches overlap.
inline const std::vector<std::int32_t>& singleFormats() {
  static const std::vector<std::int32_t> formats = {
      iface::PIN_F64_BLOCK,
      iface::PIN_STREAM | iface::PIN_F64,
      iface::PIN_STREAM | iface::PIN_F32,
      iface::PIN_STREAM | iface::PIN_I32,
      iface::PIN_STREAM | iface::PIN_I16,
      iface::PIN_VALUE | iface::PIN_F64,
      iface::PIN_VALUE | iface::PIN_F32,
      iface::PIN_VALUE | iface::PIN_I32,
      iface::PIN_VALUE | iface::PIN_I16,
  };
  return formats;
}

inline constexpr std::int32_t ALL_FLAGS = iface::PIN_STREAM | iface::PIN_F64_BLOCK |
                                          iface::PIN_I32 | iface::PIN_I16 | iface::PIN_F32 |
                                          iface::PIN_F64 | iface::PIN_VALUE;

inline const std::vector<std::int32_t>& multiFormats() {
  static const std::vector<std::int32_t> formats = {
      iface::PIN_STREAM | iface::PIN_I32 | iface::PIN_F32,
      iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_I32 | iface::PIN_F32 | iface::PIN_F64,
      iface::PIN_VALUE | iface::PIN_I16 | iface::PIN_I32 | iface::PIN_F32 | iface::PIN_F64,
      iface::PIN_STREAM | iface::PIN_VALUE | iface::PIN_I16,
      iface::PIN_F64_BLOCK | iface::PIN_VALUE,
      ALL_FLAGS,
  };
  return formats;
}

}  // namespace validator
