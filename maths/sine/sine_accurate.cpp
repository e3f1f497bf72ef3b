#include "maths/sine/detail/sine_accurate.h"

#include <cstddef>
#include <cstdint>

#include "maths/exact/decoded_double.h"
#include "maths/exact/fixed_point.h"
#include "maths/sine/generated/sine_accurate_constants.h"

namespace {

using namespace fixed_point;

// The error of the exact path, in units of 2^-256 (t = 2^-256 below), where |x| = (q + f) pi/2 and
// r = |f| pi/2 <= pi/4; every operation is exact but for the truncations named.
//
// Reduction (|x| >= 1/2; below it r = |x|, exact): the window of WINDOW_WORDS words of 2/pi starts
// at word (e - 2) / 32 for x = m 2^e (m < 2^53), and the words after it change x 2/pi by less than
// 2^(53 + 33 - 32 WINDOW_WORDS) = 2^-266. f keeps 256 bits after the point (truncated, < 1 t;
// 1 - f is exact). r = f + f h with h pi/2's fraction truncated to 256 bits: the product truncated
// (< 1 t), h's truncation times f <= 1/2 (< 0.5 t), f's error times pi/2 (< 1.58 t): below 3.08 t.
//
// Series on the computed r (SERIES_TERMS terms of Horner's form, each u = r^2 (1 - u) / d
// truncated twice): r^2 truncated (< 1 t), then each step adds below (1 + 1/d) t and carries on
// what it is given times r^2 / d <= 0.31, or for the steps after the first 0.052. The cosine's
// 1 - u (d = 2 first) ends below 2.38 t, the sine's r - r u (d = 6 first, one more truncation)
// below 2.14 t. The first omitted terms, r^56 / 56! < 2^-268 and r^57 / 57! < 2^-274, alternate
// and decrease: below 0.01 t. The reduction's error passes through sin or cos with a slope below 1.
//
// So the fixed-point |sin x| lies within 5.47 t of the exact value: FIXED_POINT_SINE_ERROR. In
// proportion, |sin x| >= 0.9 r (or cos r >= 0.707) and r > 2^-61 for every double (the closest a
// double comes to a multiple of pi/2, below) give 5.47 t / (0.9 2^-61) < 2^-192.3 of the sine,
// 2^-139.3 of the spacing of the doubles around it. roundToDouble rounds the fixed-point value
// exactly, so the result is the correctly rounded sine unless the sine lies within 2^-139.3 of
// the spacing from a midpoint between two doubles.
//
// The two facts this relies on:
// - The closest approach of a double to a multiple of pi/2: x = 6381956970095103 x 2^797, with
//   |x - k pi/2| = 2^-60.9 (J.-M. Muller, "Elementary Functions: Algorithms and Implementation",
//   the worst case of the range reduction of doubles). tests/maths/sine finds the closest double in
//   every binade from 1 up by the continued fraction of 2/pi and checks that none comes closer than
//   2^-61; below 1 the nearest multiple is 0 and r = |x|.
// - How close a double's sine comes to a midpoint: no proof covers every double (the published
//   worst-case searches, by V. Lefevre and J.-M. Muller, cover parts of the range). The code
//   relies on none of the 2^62 doubles from 2^-26 up having its sine within 2^-139.3 of the
//   spacing from a midpoint: taking the bits after the rounding bit as random, the expected
//   number is 2^62 x 2 x 2^-139.3 = 2^-76. tests/maths/sine checks the exact path against MPFR at
//   the hardest cases of its searches: the closest 2^-30.5 of the spacing from a midpoint among
//   2^28 doubles around pi/4, and 2^-53.2 among the small arguments built to put x - sin x near a
//   midpoint; each of those is farther than 2^-139 from one. There is no rounding check: nothing
//   more precise is left to fall back to, and no case is known to need one.
//
// Words of 2/pi multiplied with the significand: enough that the omitted ones change x 2/pi by
// less than 2^-266.
constexpr int WINDOW_WORDS = FRACTION_LIMBS + 3;
constexpr int PRODUCT_LIMBS = WINDOW_WORDS + 2;
// The window of the largest double (e = 971) ends within the words written.
static_assert((971 - 2) / 32 + WINDOW_WORDS <= TWO_OVER_PI_WORDS);

// Taylor terms: with |r| <= pi/4 the first omitted term of either series is below 2^-268.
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
  Limb product[PRODUCT_LIMBS];
  exactProduct(significand, window, product);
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
  reduction.magnitude = add(multiply(f, fractionOf(HALF_PI_LIMBS)), f);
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

FixedPointSine fixedPointSine(double x) {
  // |x| = significand x 2^exponent.
  const decoded_double::Decoded decoded = decoded_double::wholeSignificand(x);
  const std::uint64_t significand = decoded.significand;
  const int exponent = decoded.exponent;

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

  // sin(x) = sin(r) in quadrant 0, cos(r) in 1, -sin(r) in 2, -cos(r) in 3; sin(-r) = -sin(r);
  // sin(-x) = -sin(x).
  bool negative = decoded.negative != (reduction.quadrant >= 2);
  if (!cosine && reduction.negative) {
    negative = !negative;
  }
  return {cosine ? complement(u) : subtract(r, multiply(r, u)), negative};
}

double accurateSine(double x) {
  const FixedPointSine y = fixedPointSine(x);
  const double magnitude = roundToDouble(y.magnitude);
  return y.negative ? -magnitude : magnitude;
}
