// The module's natural logarithm: ln(x) correctly rounded to nearest for every positive finite
// double x, so the pitch conversions give the same bits in every build and on every processor.
//
// The pitch conversions pass it 440 / f (0.02705 to 55109 for a frequency within the setter's
// bounds), fn / 440 (SEMITONE_RATIO^-189 = 1.78e-5 to SEMITONE_RATIO^62 = 36.0), fn / (2^o x 440)
// (0.5 to 1.0000000000001) and fn / f (0.9715 to 1.0293, 1 for a tuned note): all within the
// normal range, where it is correctly rounded as everywhere else. ln(1) is +0. The caller runs
// with round to nearest and without flush-to-zero or denormals-are-zero, as every entry of the
// module sets them; for zero, a negative x, infinity or NaN the result is not meaningful.
#pragma once

// [any thread] No allocation, no lock, no system call, no errno.
double logarithm(double x);
