// The pitch conversions evaluated step by step in the order of their rules, every logarithm and
// power correctly rounded by MPFR and every other operation a double operation: the oracle of the
// module's conversions. Native builds only: MPFR is not available to the Win32 build.
#pragma once

#include "tests/support/pitch/pitch_triple.h"

// ln(x) and base^exponent rounded to nearest, in the exponent range of double.
double mpfrLog(double x);
double mpfrPow(double base, double exponent);

// How close ln(x) lies to the midpoint between the two doubles around it, as a fraction of their
// distance (0 on the midpoint, 0.5 on a double); likewise base^exponent.
double logMidpointDistance(double x);
double powMidpointDistance(double base, double exponent);

// |hi + lo - ln x| and |hi + lo - base^exponent|, rounded up.
double logError(double x, double hi, double lo);
double powError(double base, double exponent, double hi, double lo);

// 10^(decibels / 20), decibels / 20 taken exactly: rounded to nearest (subnormals included); how
// close it lies to the midpoint between the two doubles around it, as above; and |hi + lo -
// 2^-k 10^(decibels / 20)|, rounded up.
double mpfrAmplitudeRatio(double decibels);
double amplitudeRatioMidpointDistance(double decibels);
double amplitudeRatioError(double decibels, int k, double hi, double lo);

// The semitones from f up to 440 Hz, rounded as the conversion rounds them (its second step).
double mpfrSemitonesBelow(double frequency);

PitchTriple mpfrFrequencyToPitch(double frequency);
double mpfrPitchToFrequency(const PitchTriple& triple);
