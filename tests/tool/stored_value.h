// What a pin of each element type stores for a computed value: the double itself, its nearest
// float, or for the integer types the value truncated toward zero and held at the type's limits.
#pragma once

#include <cmath>
#include <string>

inline double storedValue(double v, const std::string& format) {
  if (format == "f32") {
    return static_cast<double>(static_cast<float>(v));
  }
  if (format == "i16" || format == "i32") {
    const double lowest = format == "i16" ? -32768.0 : -2147483648.0;
    const double highest = format == "i16" ? 32767.0 : 2147483647.0;
    if (std::isnan(v)) {
      return 0.0;
    }
    return std::trunc(std::fmin(std::fmax(v, lowest), highest));
  }
  return v;
}
