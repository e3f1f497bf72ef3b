// What a pin of each element type stores for a computed value, by the oracle's conversions: the
// double itself, its nearest float, or for the integer types the value truncated toward zero and
// held at the type's limits.
#pragma once

#include <string>

#include "tests/support/oracle/signal_oracle.h"

inline double storedValue(double v, const std::string& format) {
  if (format == "f32") {
    return static_cast<double>(oracle::floatElement(v));
  }
  if (format == "i16") {
    return oracle::int16Element(v);
  }
  if (format == "i32") {
    return oracle::int32Element(v);
  }
  return v;
}
