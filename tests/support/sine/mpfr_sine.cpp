#include "tests/support/sine/mpfr_sine.h"

#include <mpfr.h>

#include <cmath>
#include <limits>

#include "tests/support/sine/mpfr_exponent_range.h"
#include "tests/support/sine/mpfr_thread_caches.h"

namespace {

// Precision of the exact sine that the measures compare with: far beyond any run of equal bits
// that a double argument's sine can have after its rounding bit.
constexpr mpfr_prec_t WIDE = 320;

// sin(x) to WIDE bits, in `out`, initialised by the caller.
void wideSine(mpfr_t out, double x) {
  releaseMpfrCachesAtThreadEnd();
  mpfr_set_d(out, x, MPFR_RNDN);
  mpfr_sin(out, out, MPFR_RNDN);
}

// The unit in the last place of the double y, subnormals included; y finite.
double ulpOf(double y) {
  const double magnitude = std::fabs(y);
  const double next = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
  return std::isinf(next) ? magnitude - std::nextafter(magnitude, 0.0) : next - magnitude;
}

}  // namespace

double mpfrSine(double x) {
  releaseMpfrCachesAtThreadEnd();
  const MpfrExponentRange range(DOUBLE_EMIN, DOUBLE_EMAX);
  mpfr_t v;
  mpfr_init2(v, 53);
  mpfr_set_d(v, x, MPFR_RNDN);
  const int ternary = mpfr_sin(v, v, MPFR_RNDN);
  mpfr_subnormalize(v, ternary, MPFR_RNDN);
  const double result = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return result;
}

double sineErrorInUlps(double x, double y) {
  const double rounded = mpfrSine(x);
  if (!std::isfinite(rounded) || !std::isfinite(y)) {
    return std::isnan(rounded) && std::isnan(y) ? 0.0 : std::numeric_limits<double>::infinity();
  }
  mpfr_t exact;
  mpfr_t difference;
  mpfr_init2(exact, WIDE);
  mpfr_init2(difference, WIDE);
  wideSine(exact, x);
  mpfr_set_d(difference, y, MPFR_RNDN);
  mpfr_sub(difference, difference, exact, MPFR_RNDN);
  mpfr_abs(difference, difference, MPFR_RNDN);
  mpfr_div_d(difference, difference, ulpOf(rounded), MPFR_RNDN);
  const double error = mpfr_get_d(difference, MPFR_RNDN);
  mpfr_clear(exact);
  mpfr_clear(difference);
  return error;
}

double midpointDistance(double x) {
  const double rounded = mpfrSine(x);
  mpfr_t exact;
  mpfr_t offset;
  mpfr_init2(exact, WIDE);
  mpfr_init2(offset, WIDE);
  wideSine(exact, x);
  // The double on the other side of the exact value from the rounded one.
  const int side = mpfr_cmp_d(exact, rounded);
  const double other =
      side == 0 ? rounded
                : std::nextafter(rounded, side > 0 ? std::numeric_limits<double>::infinity()
                                                   : -std::numeric_limits<double>::infinity());
  mpfr_set_d(offset, rounded, MPFR_RNDN);
  mpfr_add_d(offset, offset, other, MPFR_RNDN);
  mpfr_div_2ui(offset, offset, 1, MPFR_RNDN);
  mpfr_sub(offset, offset, exact, MPFR_RNDN);
  mpfr_abs(offset, offset, MPFR_RNDN);
  const double gap = std::fabs(other - rounded);
  mpfr_div_d(offset, offset, gap == 0.0 ? 1.0 : gap, MPFR_RNDN);
  const double distance = side == 0 ? 0.5 : mpfr_get_d(offset, MPFR_RNDN);
  mpfr_clear(exact);
  mpfr_clear(offset);
  return distance;
}
