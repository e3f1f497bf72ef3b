// The sine of the rare arguments that the fast path cannot round with certainty, and of the
// arguments beyond its reduction: exact-integer reduction by the bits of 2/pi and a Taylor series
// in 256-bit fixed point.
#pragma once

// Any thread: no allocation, no lock, no system call. sin(x) correctly rounded to nearest, for a
// finite x with 2^-26 <= |x|.
double accurateSine(double x);
