#include "dsp/sine_accurate.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "dsp/fixed_point.h"
#include "dsp/sine_accurate_constants.h"

namespace {

using fixed_point::bitsAt;
using fixed_point::complement;
using fixed_point::divide;
using fixed_point::Fraction;
using fixed_point::FRACTION_LIMBS;
using fixed_point::Limb;
using fixed_point::multiply;
using fixed_point::roundToDouble;
using fixed_point::subtract;

// Words of 2/pi multiplied with the significand: enough that the omitted ones change x 2/pi by
// less than 2^-266.
constexpr int WINDOW_WORDS = FRACTION_LIMBS + 3;
constexpr int PRODUCT_LIMBS = WINDOW_WORDS + 2;

// Taylor terms: with |r| <= pi/4 the first omitted term of either series is below 2^-260.
constexpr int SERIES_TERMS = 27;

// The fraction f and the quadrant q of |x| = (q + f) pi/2 with |f| <= 1/2, by the exact product of
// the significand with a window of the bits of 2/pi.
struct Reduction {
  Fraction magnitude;  // |f| pi/2
  bool negative;       // f < 0
  unsigned quadrant;   // q mod 4
};

Reduction reduce(std::uint64_t significand, int exponent) {
  // |x| = significand x 2^exponent. Words of 2/pi before `first` contribute multiples of 4 to
  // x 2/pi, which leave the sine unchanged.
  const int first = exponent >= 2 ? (exponent - 2) / 32 : 0;
  Limb window[WINDOW_WORDS];
  for (int i = 0; i < WINDOW_WORDS; ++i) {
    const int word = first + WINDOW_WORDS - 1 - i;
    window[i] = word < TWO_OVER_PI_WORDS ? TWO_OVER_PI[word] : 0u;
  }
  const Limb m[2] = {static_cast<Limb>(significand), static_cast<Limb>(significand >> 32)};
  Limb product[PRODUCT_LIMBS] = {};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < WINDOW_WORDS; ++j) {
      const std::uint64_t t = static_cast<std::uint64_t>(m[i]) * window[j] + product[i + j] + carry;
      product[i + j] = static_cast<Limb>(t);
      carry = t >> 32;
    }
    product[i + WINDOW_WORDS] = static_cast<Limb>(carry);
  }
  // x 2/pi = product x 2^-point.
  const int point = 32 * (first + WINDOW_WORDS) - exponent;
  Reduction reduction{};
  reduction.quadrant = bitsAt(product, PRODUCT_LIMBS, point) & 3u;
  Fraction f;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    f.limb[FRACTION_LIMBS - 1 - i] = bitsAt(product, PRODUCT_LIMBS, point - 32 * (i + 1));
  }
  if ((f.limb[FRACTION_LIMBS - 1] & 0x80000000u) != 0) {
    f = complement(f);
    reduction.negative = true;
    reduction.quadrant = (reduction.quadrant + 1) & 3u;
  }
  // |f| x pi/2 < 1: the product with pi/2's fraction, plus |f| itself for its integer part 1.
  Fraction halfPiFraction;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    halfPiFraction.limb[i] = HALF_PI_LIMBS[i];
  }
  const Fraction scaled = multiply(f, halfPiFraction);
  std::uint64_t carry = 0;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    const std::uint64_t t = static_cast<std::uint64_t>(scaled.limb[i]) + f.limb[i] + carry;
    reduction.magnitude.limb[i] = static_cast<Limb>(t);
    carry = t >> 32;
  }
  return reduction;
}

// 1 - u with u = r^2 (1 - ...) / (1 x 2), for cos r, or / (2 x 3) for sin r / r: the Horner form of
// the Taylor series, every intermediate kept in [0, 1).
Fraction seriesRemainder(const Fraction& r2, bool cosine) {
  Fraction u{};
  for (int j = SERIES_TERMS; j >= 1; --j) {
    const Limb d = cosine ? static_cast<Limb>((2 * j - 1) * (2 * j))
                          : static_cast<Limb>((2 * j) * (2 * j + 1));
    u = divide(j == SERIES_TERMS ? r2 : multiply(r2, complement(u)), d);
  }
  return u;
}

}  // namespace

double accurateSine(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const bool negativeX = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FFu);
  const std::uint64_t significand =
      (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int exponent = biased - 1075;

  Reduction reduction{};
  if (exponent < -53) {
    // |x| < 1/2 < pi/4: the argument is its own reduction, exact in 256 bits for |x| >= 2^-26.
    const Limb m[2] = {static_cast<Limb>(significand), static_cast<Limb>(significand >> 32)};
    const int shift = exponent + 32 * FRACTION_LIMBS;  // position of the significand's bit 0
    for (int i = 0; i < FRACTION_LIMBS; ++i) {
      reduction.magnitude.limb[i] = bitsAt(m, 2, 32 * i - shift);
    }
  } else {
    reduction = reduce(significand, exponent);
  }

  const Fraction& r = reduction.magnitude;
  const Fraction r2 = multiply(r, r);
  const bool cosine = (reduction.quadrant & 1u) != 0;
  const Fraction u = seriesRemainder(r2, cosine);
  const Fraction value = cosine ? complement(u) : subtract(r, multiply(r, u));
  const double magnitude = roundToDouble(value);

  // sin(x) = sin(r) in quadrant 0, cos(r) in 1, -sin(r) in 2, -cos(r) in 3; sin(-r) = -sin(r);
  // sin(-x) = -sin(x).
  bool negative = negativeX != (reduction.quadrant >= 2);
  if (!cosine && reduction.negative) {
    negative = !negative;
  }
  return negative ? -magnitude : magnitude;
}
