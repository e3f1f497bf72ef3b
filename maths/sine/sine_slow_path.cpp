/*
 * Settles NaN, infinity and tiny arguments on the bits with the sign cleared, whose integer order
 * puts NaN above infinity above finite values, and sends the rest to accurateSine.
 */
#include "maths/sine/detail/sine_accurate.h"

#include <bit>
#include <cstdint>

#include "maths/exact/decoded_double.h"

namespace {
using decoded_double::INFINITY_BITS;
constexpr std::uint64_t QUIET_BIT = 0x0008000000000000u;
}  // namespace

double sineSlowPath(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t magnitude = bits & decoded_double::MAGNITUDE_MASK;
  if (magnitude > INFINITY_BITS) {
    return std::bit_cast<double>(bits | QUIET_BIT);  // the NaN itself, quieted
  }
  if (magnitude == INFINITY_BITS) {
    // Either infinity gives the same positive NaN.
    return std::bit_cast<double>(INFINITY_BITS | QUIET_BIT);
  }
  if (magnitude < SINE_IS_ARGUMENT_BITS) {
    return x;
  }
  return accurateSine(x);
}
