// The bits of a double, for comparisons that must be exact and messages that show them.
#pragma once

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::uint64_t bitsOf(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

inline double doubleOf(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

// The bit pattern in hex and the value with 17 significant digits, e.g. "3ff0000000000000 (1)".
inline std::string bitsAndValue(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%016" PRIx64 " (%.17g)", bitsOf(x), x);
  return text;
}
