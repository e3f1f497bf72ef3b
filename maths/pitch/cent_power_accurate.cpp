#include "maths/pitch/detail/accurate_paths.h"

#include "maths/exact/decoded_double.h"
#include "maths/exact/fixed_point.h"
#include "maths/pitch/generated/power_table.h"

// CENT_RATIO^c = e^a or e^-a, a = |c| ln(CENT_RATIO) < 0.02947, with e^a - 1 = v1 and 1 - e^-a =
// w1 from v_k = (a / k)(1 + v_(k+1)) and w_k = (a / k)(1 - w_(k+1)) for k = 30 down to 1 (the
// omitted terms are below a^31 / 31! < 2^-260), every step truncated to 256 bits: within 2^-248
// of the result. The result is never a midpoint: CENT_RATIO = M 2^-k with M odd, of 50 bits and
// not a square, so no power of it but the 0th and the 1st (1 and CENT_RATIO, which come out
// exactly) has a significand of 54 bits or fewer (the tests check M). The rounding is wrong only
// where the result lies within 2^-248 of the midpoint between two doubles; no exhaustive search of
// the 2^62 doubles in [-51, 51] has been made, and the tests check the hardest cases of large
// random samples against MPFR.

namespace {

using namespace fixed_point;

constexpr int SERIES_TERMS = 30;
constexpr Limb TOP_BIT = 0x80000000u;

}  // namespace

double accurateCentPower(double c) {
  // |c| = significand x 2^exponent.
  const decoded_double::Decoded decoded = decoded_double::wholeSignificand(c);
  if (decoded.significand == 0) {
    return 1.0;
  }
  const Fraction a =
      shiftedProduct(decoded.significand, fractionOf(CENT_LOG_FRACTION), decoded.exponent);

  const bool negative = decoded.negative;
  Fraction v = divide(a, SERIES_TERMS);
  for (int k = SERIES_TERMS - 1; k >= 1; --k) {
    const Fraction av = multiply(a, v);
    v = divide(negative ? subtract(a, av) : add(a, av), static_cast<Limb>(k));
  }
  if (isZero(v)) {
    return 1.0;  // |c| ln(CENT_RATIO) below 2^-256: the result rounds to 1
  }
  if (negative) {
    return roundToDouble(complement(v));  // 1 - w1
  }
  // (1 + v1) / 2 in [1/2, 1), rounded, then doubled exactly.
  Fraction half = shiftedProduct(1, v, -1);
  half.limb[fixed_point::FRACTION_LIMBS - 1] |= TOP_BIT;
  return roundToDouble(half) * 2.0;
}
