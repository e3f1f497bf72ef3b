// The pitch conversions that the tests and the validator expect: the oracle's steps
// (pitch_steps.h) with correctly rounded logarithms and powers.
//
// Natively they are MPFR's. The Win32 build has no MPFR; there they are the module's own, which
// the pitch tests of that build show equal to MPFR's, bit for bit, at every argument of the
// committed file of expected pitch values (each function at its hardest arguments, and both
// conversions across their ranges); the operations around them are still the oracle's.
#pragma once

#include "tests/support/pitch/pitch_triple.h"

PitchTriple referenceFrequencyToPitch(double frequency);
double referencePitchToFrequency(const PitchTriple& triple);
