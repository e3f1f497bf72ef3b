// Conversion of a computed value into each element type of a pin.
//
// Integer elements take the value truncated toward zero and clamped to the type's range, and 0 for
// NaN. Clamping comes first, so the truncating conversion only ever sees a value that fits.
#pragma once

#include <cstdint>
#include <limits>

// Internal linkage, as the sources' formulas (dsp/sources.h): one copy per translation unit.
namespace {

template <typename Element>
Element convertSample(double v);

template <>
inline double convertSample<double>(double v) {
  return v;
}

template <>
inline float convertSample<float>(double v) {
  return static_cast<float>(v);
}

template <typename Integer>
Integer saturateToInteger(double v) {
  constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());
  constexpr double highest = static_cast<double>(std::numeric_limits<Integer>::max());
  if (v != v) {
    return 0;
  }
  const double clamped = v < lowest ? lowest : (v > highest ? highest : v);
  return static_cast<Integer>(clamped);
}

template <>
inline std::int32_t convertSample<std::int32_t>(double v) {
  return saturateToInteger<std::int32_t>(v);
}

template <>
inline std::int16_t convertSample<std::int16_t>(double v) {
  return saturateToInteger<std::int16_t>(v);
}

}  // namespace
