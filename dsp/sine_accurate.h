// The sine of the rare arguments that the fast path cannot round with certainty, and of the
// arguments beyond its reduction: exact-integer reduction by the bits of 2/pi and a Taylor series
// in 256-bit fixed point.
#pragma once

#include "dsp/fixed_point.h"

// Any thread: no allocation, no lock, no system call. sin(x) correctly rounded to nearest, for a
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
