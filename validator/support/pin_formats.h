// Which pin formats the module accepts, and the combinations of the known flags.
#pragma once

#include <cstdint>
#include <vector>

#include "validator/support/interface.h"

namespace validator {

// A block of doubles by itself, or a carrier (stream or value) with at least one sample type.
inline bool acceptable(std::int32_t flags) {
  const bool carrier = (flags & (FLAG_STREAM | FLAG_VALUE)) != 0;
  const bool type = (flags & (FLAG_F64 | FLAG_F32 | FLAG_I32 | FLAG_I16)) != 0;
  return (flags & FLAG_F64_BLOCK) != 0 || (carrier && type);
}

// Every combination of the seven known flags.
inline std::vector<std::int32_t> knownFlagCombinations() {
  std::vector<std::int32_t> all;
  for (std::uint32_t subset = 0; subset < (1u << 7); ++subset) {
    std::int32_t flags = 0;
    for (std::uint32_t bit = 0; bit < 7; ++bit) {
      if ((subset & (1u << bit)) != 0) {
        flags |= KNOWN_FLAGS[bit];
      }
    }
    all.push_back(flags);
  }
  return all;
}

// The formats of one block or one value each, and multi-flag pins whose branches overlap.
inline const std::vector<std::int32_t>& singleFormats() {
  static const std::vector<std::int32_t> formats = {
      FLAG_F64_BLOCK,         FLAG_STREAM | FLAG_F64, FLAG_STREAM | FLAG_F32,
      FLAG_STREAM | FLAG_I32, FLAG_STREAM | FLAG_I16, FLAG_VALUE | FLAG_F64,
      FLAG_VALUE | FLAG_F32,  FLAG_VALUE | FLAG_I32,  FLAG_VALUE | FLAG_I16,
  };
  return formats;
}

inline constexpr std::int32_t ALL_FLAGS =
    FLAG_STREAM | FLAG_F64_BLOCK | FLAG_I32 | FLAG_I16 | FLAG_F32 | FLAG_F64 | FLAG_VALUE;

inline const std::vector<std::int32_t>& multiFormats() {
  static const std::vector<std::int32_t> formats = {
      FLAG_STREAM | FLAG_I32 | FLAG_F32,
      FLAG_STREAM | FLAG_I16 | FLAG_I32 | FLAG_F32 | FLAG_F64,
      FLAG_VALUE | FLAG_I16 | FLAG_I32 | FLAG_F32 | FLAG_F64,
      FLAG_STREAM | FLAG_VALUE | FLAG_I16,
      FLAG_F64_BLOCK | FLAG_VALUE,
      ALL_FLAGS,
  };
  return formats;
}

}  // namespace validator
