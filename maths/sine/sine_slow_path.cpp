#include "maths/sine/detail/sine_accurate.h"

#include <bit>
#include <cstdint>

namespace {
constexpr std::uint64_t ABSOLUTE_BITS = 0x7FFFFFFFFFFFFFFFu;
constexpr std::uint64_t INFINITY_BITS = 0x7FF0000000000000u;
constexpr std::uint64_t QUIET_BIT = 0x0008000000000000u;
// Below 2^-26 the sine rounds to the argument itself: x - sin(x) < x^3 / 6 is less than half the
// gap to the next double toward zero.
constexpr std::uint64_t TINY_BITS = 0x3E50000000000000u;  // 2^-26
}  // namespace

double sineSlowPath(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t magnitude = bits & ABSOLUTE_BITS;
  if (magnitude > INFINITY_BITS) {
    return std::bit_cast<double>(bits | QUIET_BIT);  // the NaN itself, quieted
  }
  if (magnitude == INFINITY_BITS) {
    return std::bit_cast<double>(INFINITY_BITS | QUIET_BIT);
  }
  if (magnitude < TINY_BITS) {
    return x;
  }
  return accurateSine(x);
}
