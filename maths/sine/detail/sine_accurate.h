// The scalar paths of the sine: the arguments that the block functions' fast path leaves to
// scalar code (infinities, NaN, arguments beyond its reduction, and the rare ones whose fast result
// it cannot round with certainty), and the exact path they end in: exact-integer reduction by the
// bits of 2/pi and a Taylor series in 256-bit fixed point.
#pragma once

#include <cstdint>

#include "maths/exact/fixed_point.h"

// The bits of 2^-26, below which in magnitude the sine rounds to the argument itself: x - sin(x) <
// x^3 / 6 is less than half the gap to the next double toward zero.
inline constexpr std::uint64_t SINE_IS_ARGUMENT_BITS = 0x3E50000000000000u;

// [any thread] No allocation, no lock, no system call. sin(x) correctly rounded; a quiet NaN for an
// infinite or NaN x, raising nothing.
double sineSlowPath(double x);

// [any thread] No allocation, no lock, no system call. sin(x) correctly rounded to nearest, for a
// finite x with 2^-26 <= |x|.
double accurateSine(double x);

// |sin x| in fixed point and the sign of sin x, for a finite x with 2^-26 <= |x|: what accurateSine
// rounds. The magnitude lies within FIXED_POINT_SINE_ERROR of |sin x| (derived in
// sine_accurate.cpp).
struct FixedPointSine {
  fixed_point::Fraction magnitude;
  bool negative;
};
FixedPointSine fixedPointSine(double x);
inline constexpr double FIXED_POINT_SINE_ERROR = 5.47 * 0x1p-256;
