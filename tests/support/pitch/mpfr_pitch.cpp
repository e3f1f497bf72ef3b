/*
 * Evaluates logarithms, powers and decibel ratios with MPFR, and supplies the first two to the
 * shared conversion steps. logOf, powOf and ratioOf return closures that compute into a variable
 * of whatever precision it has. The three templates run such a closure at 53 bits for a correctly
 * rounded double, at WIDE for a near-exact value, or at both to measure how close a result lies to
 * a midpoint.
 */
#include "tests/support/pitch/mpfr_pitch.h"

#include <mpfr.h>

#include <cmath>

#include "tests/support/pitch/pitch_steps.h"
#include "tests/support/sine/mpfr_exponent_range.h"
#include "tests/support/sine/mpfr_thread_caches.h"

namespace {

// Precision of the exact values the midpoint distances compare with.
constexpr mpfr_prec_t WIDE = 320;

// The evaluation rounds to 53 bits, but a subnormal double has fewer. mpfr_subnormalize uses the
// ternary value, which tells the direction of the first rounding, to round again without a
// double-rounding error. It depends on double's exponent range being in force, so the range is set
// before the evaluation.
template <typename Evaluate>
double rounded(Evaluate evaluate) {
  releaseMpfrCachesAtThreadEnd();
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
  // If the exact value lies 0.3 ulp from y, the result is 0.5 - 0.3 = 0.2; an exactly
  // representable value gives 0.5.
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
  mpfr_d_sub(difference, 0.5, difference, MPFR_RNDN);
  const double distance = mpfr_get_d(difference, MPFR_RNDN);
  mpfr_clear(exact);
  mpfr_clear(difference);
  return distance;
}

// |hi + lo - exact|, rounded up.
template <typename Evaluate>
double errorOf(Evaluate evaluate, double hi, double lo) {
  releaseMpfrCachesAtThreadEnd();
  mpfr_t exact;
  mpfr_t difference;
  mpfr_init2(exact, WIDE);
  mpfr_init2(difference, WIDE);
  evaluate(exact);
  mpfr_set_d(difference, hi, MPFR_RNDN);
  mpfr_add_d(difference, difference, lo, MPFR_RNDN);
  mpfr_sub(difference, difference, exact, MPFR_RNDN);
  mpfr_abs(difference, difference, MPFR_RNDN);
  // The conversion to double rounds up, so it cannot make the error look smaller than the
  // difference computed at WIDE.
  const double error = mpfr_get_d(difference, MPFR_RNDU);
  mpfr_clear(exact);
  mpfr_clear(difference);
  return error;
}

// ln x and base^exponent into v, rounded to v's precision; each returns MPFR's ternary value.
auto logOf(double x) {
  // Captures x by value, so the closure can be run again at another precision. 53 bits hold any
  // double, so copying x into a rounds nothing.
  return [x](mpfr_t v) {
    mpfr_t a;
    mpfr_init2(a, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    const int ternary = mpfr_log(v, a, MPFR_RNDN);
    mpfr_clear(a);
    return ternary;
  };
}

auto powOf(double base, double exponent) {
  return [base, exponent](mpfr_t v) {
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
  };
}

// 2^-k 10^(decibels / 20) into v: decibels / 20 to more bits than WIDE needs (|decibels / 20| <
// 2^9), then MPFR's power of ten, rounded to v's precision.
auto ratioOf(double decibels, int k = 0) {
  return [decibels, k](mpfr_t v) {
    mpfr_t y;
    mpfr_init2(y, WIDE + 80);
    mpfr_set_d(y, decibels, MPFR_RNDN);
    mpfr_div_ui(y, y, 20, MPFR_RNDN);
    const int ternary = mpfr_exp10(v, y, MPFR_RNDN);
    mpfr_clear(y);
    mpfr_mul_2si(v, v, -k, MPFR_RNDN);  // exact: an exponent step
    return ternary;
  };
}

}  // namespace

double mpfrAmplitudeRatio(double decibels) {
  return rounded(ratioOf(decibels));
}

double amplitudeRatioMidpointDistance(double decibels) {
  return midpointDistance(ratioOf(decibels));
}

// Unlike the two functions above, this one passes a k, which compares hi + lo with the ratio
// scaled by 2^-k.
double amplitudeRatioError(double decibels, int k, double hi, double lo) {
  return errorOf(ratioOf(decibels, k), hi, lo);
}

double logError(double x, double hi, double lo) {
  return errorOf(logOf(x), hi, lo);
}

double powError(double base, double exponent, double hi, double lo) {
  return errorOf(powOf(base, exponent), hi, lo);
}

double mpfrLog(double x) {
  return rounded(logOf(x));
}

double mpfrPow(double base, double exponent) {
  return rounded(powOf(base, exponent));
}

double logMidpointDistance(double x) {
  return midpointDistance(logOf(x));
}

double powMidpointDistance(double base, double exponent) {
  return midpointDistance(powOf(base, exponent));
}

// mpfrLog goes in as the logarithm step, so this gives the same whole number that
// mpfrFrequencyToPitch works with; boundaryBelow relies on that agreement.
double mpfrSemitonesBelow(double frequency) {
  return pitch_steps::semitonesBelow(frequency, mpfrLog);
}

PitchTriple mpfrFrequencyToPitch(double frequency) {
  return pitch_steps::frequencyToPitch(frequency, mpfrLog, mpfrPow);
}

double mpfrPitchToFrequency(const PitchTriple& triple) {
  return pitch_steps::pitchToFrequency(triple, mpfrPow);
}
