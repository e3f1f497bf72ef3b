// The level conversion's evaluation: 10^(d / 20) = 2^k f e^y, with f a power of 2 times a multiple
// of 2^-8 and e^y by the cent power's series, as a double-double with its bound before the scaling
// by 2^k. Shared by the conversion (maths/pitch/level.cpp) and its tests, which check the bound
// against MPFR.
#pragma once

#include "maths/exact/double_double.h"
#include "maths/exact/rounding.h"
#include "maths/pitch/detail/cent_power_fast_path.h"
#include "maths/pitch/generated/logarithm_table.h"
#include "maths/pitch/generated/power_table.h"

namespace level_path {

using Exact = double_double::Scalar;

// Beyond these the ratio is +infinity or +0 (10^(7000/20) overflows, 10^(-7000/20) is below half
// the least subnormal); within them |x| < 806 and |k| <= 1163 < 2^11.
constexpr double LEVEL_LIMIT = 7000.0;
// Chooses k; any double near 1 / ln 2 would do, as the reduction is exact for every k.
constexpr double INVERSE_LN2 = 0x1.71547652b82fep0;

// Error of value against 2^-k 10^(d / 20), in proportion, for |d| <= LEVEL_LIMIT:
// - x = d ln(10) / 20 = xh + xl: d LEVEL_LOG_HI is an exact product, d LEVEL_LOG_LO and the sum of
//   the low parts round by below 2^-105 |x|, LEVEL_LOG_HI + LEVEL_LOG_LO misses by 2^-106 |x|:
//   below 2^-94 absolutely (|x| < 806).
// - r = x - k ln 2, |r| < 0.3467: k LN2_HI is exact (42 bits, |k| < 2^11) and the two sums are
//   exact two-sums; k LN2_LO rounds by 2^-87 (|k LN2_LO| < 2^-33.8), the sum of the low parts by
//   2^-87, and LN2_HI + LN2_LO misses ln 2 by 2^-95, 2^-84.8 times |k|: r within 2^-84 of x - k
//   ln 2.
// - y = r + T for the logarithm table's cell whose T = ln(1/c) (cells 0 to 52) or ln(1/(2c))
//   (cells 53 to 127) is nearest -r, so that e^r = f e^y with f = c or 2c exactly (at most 9
//   significant bits); -T covers [-0.3412, 0.3465] with gaps below 2 x 0.00590, so |y| < 0.0059
//   < 2^-7.4. T misses by 2^-106 |T| and the sums add 2^-106: y within 2^-84 + 2^-105 of r + T.
// - e^y: within 2^-52 |y|^3 + 2^-80.9 < 2^-74.1 (cent_power_fast_path.h; |y| < 0.02947), e^y >=
//   0.994; the errors in y above add 2^-83.9 of e^y.
// - f e^y: the product with E.hi is exact, E.lo f and the low sum round by 2^-104.
// So value is within 2^-74 of 2^-k 10^(d / 20) in proportion; the bound says 2^-73.
constexpr double RELATIVE_ERROR = 0x1p-73;

struct Result {
  DoubleDouble value;  // |lo| <= ulp(hi) / 2, hi in [0.70, 1.43]
  int k;               // 10^(d / 20) = 2^k (value + error)
  double bound;        // |hi + lo - 2^-k 10^(d / 20)| < bound
};

// [any thread] No allocation, no lock, no system call. For |d| <= LEVEL_LIMIT.
inline Result evaluate(double d) {
  const DoubleDouble product = Exact::product(d, LEVEL_LOG_HI);
  const DoubleDouble x = Exact::fastSum(product.hi, product.lo + d * LEVEL_LOG_LO);

  const double k = nearbyWhole(x.hi * INVERSE_LN2);
  const DoubleDouble top = Exact::sum(x.hi, -(k * LN2_HI));
  const DoubleDouble r = Exact::sum(top.hi, top.lo + (x.lo - k * LN2_LO));

  int nearest = 0;
  double nearestDistance = r.hi < 0.0 ? -r.hi : r.hi;  // cell 0: T = 0, f = 1
  for (int cell = 1; cell < 128; ++cell) {
    const double distance = r.hi + LOG_CELLS[cell].hi;
    const double magnitude = distance < 0.0 ? -distance : distance;
    if (magnitude < nearestDistance) {
      nearest = cell;
      nearestDistance = magnitude;
    }
  }
  const LogarithmCell& entry = LOG_CELLS[nearest];
  const double f = nearest >= LOG_UPPER_FIRST_CELL ? 2.0 * entry.c : entry.c;
  const DoubleDouble sum = Exact::sum(r.hi, entry.hi);
  const DoubleDouble y = Exact::sum(sum.hi, sum.lo + (r.lo + entry.lo));

  const DoubleDouble e = cent_power_fast_path::exponential(y).value;
  const DoubleDouble scaled = Exact::product(e.hi, f);
  const DoubleDouble value = Exact::fastSum(scaled.hi, scaled.lo + e.lo * f);
  return {value, static_cast<int>(k), RELATIVE_ERROR * value.hi};
}

}  // namespace level_path
