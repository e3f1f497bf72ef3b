// The pitch conversions step by step in the order of their rules, for the tests' oracle: every
// operation but the logarithms and powers on the signal oracle's integer arithmetic, so that the
// expectations share neither the compiler's nor the unit's evaluation of double expressions. The
// logarithm and the power are the caller's: MPFR's natively.
#pragma once

#include "tests/interface/values.h"
#include "tests/support/oracle/exact_arithmetic.h"
#include "tests/support/pitch/pitch_triple.h"

namespace pitch_steps {

// The literals of the conversions' rules are the tests' description's (tests/interface/values.h).

// The semitones from f up to 440 Hz, halves rounded up.
template <typename Log>
double semitonesBelow(double f, Log log) {
  using namespace exact;
  return floorOf(
      sum(quotient(log(quotient(iface::REFERENCE_FREQUENCY, f)), iface::SEMITONE_LOG_STEP), 0.5));
}

template <typename Log, typename Pow>
PitchTriple frequencyToPitch(double f, Log log, Pow pow) {
  using namespace exact;
  if (!(f > 0.0)) {
    return {0.0, 0.0, 0.0};
  }
  const double n = semitonesBelow(f, log);
  const double fn = quotient(iface::REFERENCE_FREQUENCY, pow(iface::SEMITONE_RATIO, n));
  double o =
      -floorOf(-quotient(log(quotient(fn, iface::REFERENCE_FREQUENCY)), iface::LN_2));  // ceil
  const double inOctave = quotient(fn, product(pow(2.0, o), iface::REFERENCE_FREQUENCY));
  double s = floorOf(sum(quotient(product(log(inOctave), 12.0), iface::LN_2), 0.5));
  if (s < -9.0) {
    s = sum(s, 12.0);
    o = difference(o, 1.0);
  }
  return {sum(o, 4.0), sum(s, 9.0), -quotient(product(log(quotient(fn, f)), 1200.0), iface::LN_2)};
}

template <typename Pow>
double pitchToFrequency(const PitchTriple& p, Pow pow) {
  using namespace exact;
  double t = product(pow(2.0, difference(p.octave, 4.0)), iface::REFERENCE_FREQUENCY);
  t = product(pow(iface::SEMITONE_RATIO, difference(p.semitone, 9.0)), t);
  return product(pow(iface::CENT_RATIO, p.cents), t);
}

}  // namespace pitch_steps
