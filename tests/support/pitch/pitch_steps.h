// The pitch conversions step by step in the order of their rules, for the tests' oracle: every
// operation but the logarithms and powers on the signal oracle's integer arithmetic, so that the
// expectations share neither the compiler's nor the unit's evaluation of double expressions. The
// logarithm and the power are the caller's: MPFR's natively.
#pragma once

#include "tests/support/oracle/exact_arithmetic.h"
#include "tests/support/pitch/pitch_triple.h"

namespace pitch_steps {

// The literals of the conversions' rules, written out again for the oracle.
inline constexpr double REFERENCE = 440.0;
inline constexpr double SEMITONE = 1.0594630943593;
inline constexpr double CENT = 1.000577789507;
inline constexpr double SEMITONE_IN_LN = 0.0577622650466622;
inline constexpr double LN2 = 0.6931471805599453;

// The semitones from f up to 440 Hz, halves rounded up.
template <typename Log>
double semitonesBelow(double f, Log log) {
  using namespace exact;
  return floorOf(sum(quotient(log(quotient(REFERENCE, f)), SEMITONE_IN_LN), 0.5));
}

template <typename Log, typename Pow>
PitchTriple frequencyToPitch(double f, Log log, Pow pow) {
  using namespace exact;
  if (!(f > 0.0)) {
    return {0.0, 0.0, 0.0};
  }
  const double n = semitonesBelow(f, log);
  const double fn = quotient(REFERENCE, pow(SEMITONE, n));
  double o = -floorOf(-quotient(log(quotient(fn, REFERENCE)), LN2));  // ceil
  const double inOctave = quotient(fn, product(pow(2.0, o), REFERENCE));
  double s = floorOf(sum(quotient(product(log(inOctave), 12.0), LN2), 0.5));
  if (s < -9.0) {
    s = sum(s, 12.0);
    o = difference(o, 1.0);
  }
  return {sum(o, 4.0), sum(s, 9.0), -quotient(product(log(quotient(fn, f)), 1200.0), LN2)};
}

template <typename Pow>
double pitchToFrequency(const PitchTriple& p, Pow pow) {
  using namespace exact;
  double t = product(pow(2.0, difference(p.octave, 4.0)), REFERENCE);
  t = product(pow(SEMITONE, difference(p.semitone, 9.0)), t);
  return product(pow(CENT, p.cents), t);
}

}  // namespace pitch_steps
