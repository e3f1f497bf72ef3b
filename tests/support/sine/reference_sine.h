// The sine that the tests' and the validator's expected signals use: the correctly rounded one.
//
// Natively it is MPFR's. The Win32 build has no MPFR; there it is the module's own sine, which the
// sine tests of that build show equal to MPFR's, bit for bit, at every argument of the expected
// file (the formulas' arguments, the hardest ones to reduce and to round, and every binade). The
// tests that use it there check what the frame does around the sine (the formulas' arguments in
// their order, the amplitude, the counter, the conversions), and the native build runs the same
// tests against MPFR.
#pragma once

#ifdef _WIN32
#include "maths/sine/sine.h"

inline double referenceSine(double x) {
  return sine(x);
}
#else
// MPFR's sine, remembered per thread: the expected signals ask for the same arguments again and
// again (every pin format of one tone), and MPFR takes about a microsecond.
double referenceSine(double x);
#endif
