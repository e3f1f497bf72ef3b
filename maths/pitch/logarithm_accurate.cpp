#include "maths/pitch/detail/accurate_paths.h"

#include <cstdint>

#include "maths/exact/decoded_double.h"
#include "maths/exact/fixed_point.h"
#include "maths/pitch/generated/logarithm_table.h"

// ln x = e ln 2 + ln m with m in [sqrt(2)/2, sqrt(2)), and ln m = 2 atanh(t), t = (m - 1) / (m +
// 1), |t| < 0.1716: the series t + t^3/3 + t^5/5 + ... to the term t^105/105 (the rest is below
// 2^-262), every term truncated to 256 bits. The sum carries 2^-10 of |ln x| (below 745), so that
// it stays a fraction. Its error is below 2^-246, against a value of at least 2^-63 (|ln x| >=
// 2^-53 for x other than 1): within 2^-183 of ln x in proportion. The rounding is wrong only where
// ln x lies that close to the midpoint between two doubles. The hardest cases known for the
// double-precision logarithm, from exhaustive searches, repeat fewer than 70 bits after the
// rounding bit; none of the 2^62 doubles of the pitch conversions' range has been searched here,
// and the tests check the hardest cases of large random samples against MPFR.

namespace {

using namespace fixed_point;
using decoded_double::IMPLICIT_BIT;

constexpr int SERIES_TERMS = 52;
constexpr int SCALE = -10;  // the sum holds ln x x 2^-10
// The significand of sqrt(2), rounded: above it m is halved.
constexpr std::uint64_t SQRT2_SIGNIFICAND = 0x16A09E667F3BCDu;

}  // namespace

double accurateLogarithm(double x) {
  // x = 2^exponent m, m = significand x 2^-52 in [1, 2), or x 2^-53 in [1/sqrt(2), 1) once halved.
  const decoded_double::Decoded decoded = decoded_double::normalizedSignificand(x);
  int exponent = decoded.exponent;
  const std::uint64_t significand = decoded.significand;
  const bool halved = significand > SQRT2_SIGNIFICAND;
  const std::uint64_t one = halved ? IMPLICIT_BIT << 1 : IMPLICIT_BIT;
  if (halved) {
    ++exponent;
  }
  const bool below = significand < one;  // ln m < 0
  const std::uint64_t numerator = below ? one - significand : significand - one;
  const Fraction t = quotient(numerator, significand + one);

  const Fraction z = multiply(t, t);
  Fraction power = t;
  Fraction series = t;
  for (int k = 1; k <= SERIES_TERMS; ++k) {
    power = multiply(power, z);
    series = add(series, divide(power, static_cast<Limb>(2 * k + 1)));
  }
  const Fraction logM = shiftedProduct(2, series, SCALE);
  const bool negativeExponent = exponent < 0;
  const std::uint64_t magnitude =
      static_cast<std::uint64_t>(negativeExponent ? -exponent : exponent);
  const Fraction logTwos = shiftedProduct(magnitude, fractionOf(LN2_FRACTION), SCALE);

  // |e ln 2| >= ln 2 > |ln m| when e is not 0: the sign is e's, and the difference is positive.
  Fraction sum;
  bool negative;
  if (exponent == 0) {
    sum = logM;
    negative = below;
  } else if (negativeExponent == below) {
    sum = add(logTwos, logM);
    negative = below;
  } else {
    sum = subtract(logTwos, logM);
    negative = negativeExponent;
  }
  if (isZero(sum)) {
    return 0.0;  // x = 1
  }
  const double result = roundToDouble(sum) * 0x1p10;
  return negative ? -result : result;
}
