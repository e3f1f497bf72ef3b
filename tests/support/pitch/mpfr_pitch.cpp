#include "tests/support/pitch/mpfr_pitch.h"

#include <mpfr.h>

#include <cmath>

#include "tests/support/oracle/exact_arithmetic.h"
#include "tests/support/sine/mpfr_exponent_range.h"

namespace {

// The literals of the conversions' rules, written out again for the oracle.
constexpr double REFERENCE = 440.0;
constexpr double SEMITONE = 1.0594630943593;
constexpr double CENT = 1.000577789507;
constexpr double SEMITONE_IN_LN = 0.0577622650466622;
constexpr double LN2 = 0.6931471805599453;

// Precision of the exact values the midpoint distances compare with.
constexpr mpfr_prec_t WIDE = 320;

template <typename Evaluate>
double rounded(Evaluate evaluate) {
  const MpfrExponentRange range(DOUBLE_EMIN, DOUBLE_EMAX);
  mpfr_t v;
  mpfr_init2(v, 53);
  const int ternary = evaluate(v);
  mpfr_subnormalize(v, ternary, MPFR_RNDN);
  const double result = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return result;
}

// |exact - rounded| / ulp, subtracted from 1/2: the distance of the exact value from the midpoint.
template <typename Evaluate>
double midpointDistance(Evaluate evaluate) {
  const double y = rounded(evaluate);
  mpfr_t exact;
  mpfr_t difference;
  mpfr_init2(exact, WIDE);
  mpfr_init2(difference, WIDE);
  evaluate(exact);
  mpfr_sub_d(difference, exact, y, MPFR_RNDN);
  mpfr_abs(difference, difference, MPFR_RNDN);
  const double magnitude = std::fabs(y);
  const double ulp = std::nextafter(magnitude, INFINITY) - magnitude;
  mpfr_div_d(difference, difference, ulp, MPFR_RNDN);
  const double distance = 0.5 - mpfr_get_d(difference, MPFR_RNDN);
  mpfr_clear(exact);
  mpfr_clear(difference);
  return distance;
}

}  // namespace

double mpfrLog(double x) {
  return rounded([x](mpfr_t v) {
    mpfr_set_d(v, x, MPFR_RNDN);
    return mpfr_log(v, v, MPFR_RNDN);
  });
}

double mpfrPow(double base, double exponent) {
  return rounded([base, exponent](mpfr_t v) {
    mpfr_t b;
    mpfr_t e;
    mpfr_init2(b, 53);
    mpfr_init2(e, 53);
    mpfr_set_d(b, base, MPFR_RNDN);
    mpfr_set_d(e, exponent, MPFR_RNDN);
    const int ternary = mpfr_pow(v, b, e, MPFR_RNDN);
    mpfr_clear(b);
    mpfr_clear(e);
    return ternary;
  });
}

double logMidpointDistance(double x) {
  return midpointDistance([x](mpfr_t v) {
    mpfr_t a;
    mpfr_init2(a, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    const int ternary = mpfr_log(v, a, MPFR_RNDN);
    mpfr_clear(a);
    return ternary;
  });
}

double powMidpointDistance(double base, double exponent) {
  return midpointDistance([base, exponent](mpfr_t v) {
    mpfr_t b;
    mpfr_t e;
    mpfr_init2(b, 53);
    mpfr_init2(e, 53);
    mpfr_set_d(b, base, MPFR_RNDN);
    mpfr_set_d(e, exponent, MPFR_RNDN);
    const int ternary = mpfr_pow(v, b, e, MPFR_RNDN);
    mpfr_clear(b);
    mpfr_clear(e);
    return ternary;
  });
}

double mpfrSemitonesBelow(double frequency) {
  using namespace exact;
  return floorOf(sum(quotient(mpfrLog(quotient(REFERENCE, frequency)), SEMITONE_IN_LN), 0.5));
}

// Every operation besides the logarithms and powers on the oracle's integer arithmetic, so that
// the expectations do not share the compiler's or the unit's evaluation of double expressions.
PitchTriple mpfrFrequencyToPitch(double f) {
  using namespace exact;
  if (!(f > 0.0)) {
    return {0.0, 0.0, 0.0};
  }
  const double n = mpfrSemitonesBelow(f);
  const double fn = quotient(REFERENCE, mpfrPow(SEMITONE, n));
  double o = -floorOf(-quotient(mpfrLog(quotient(fn, REFERENCE)), LN2));
  const double inOctave = quotient(fn, product(mpfrPow(2.0, o), REFERENCE));
  double s = floorOf(sum(quotient(product(mpfrLog(inOctave), 12.0), LN2), 0.5));
  if (s < -9.0) {
    s = sum(s, 12.0);
    o = difference(o, 1.0);
  }
  return {sum(o, 4.0), sum(s, 9.0), -quotient(product(mpfrLog(quotient(fn, f)), 1200.0), LN2)};
}

double mpfrPitchToFrequency(const PitchTriple& p) {
  using namespace exact;
  double t = product(mpfrPow(2.0, difference(p.octave, 4.0)), REFERENCE);
  t = product(mpfrPow(SEMITONE, difference(p.semitone, 9.0)), t);
  return product(mpfrPow(CENT, p.cents), t);
}
