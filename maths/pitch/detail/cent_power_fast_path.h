// The fast path of the module's power of CENT_RATIO: CENT_RATIO^c = e^(c ln CENT_RATIO) as a
// double-double with a bound on its error, from a short series. Shared by the power and its tests,
// which check the bound against MPFR.
#pragma once

#include "maths/exact/double_double.h"
#include "maths/pitch/generated/power_table.h"

namespace cent_power_fast_path {

using Exact = double_double::Scalar;

// Error of the fast result of CENT_RATIO^c = e^y, y = c ln(CENT_RATIO), |c| <= 51, so |y| <=
// 0.02947 < 2^-5.08 and the result lies within [0.97, 1.031] (u = 2^-53):
// - y = yh + yl: c CENT_LOG_HI is an exact product, c CENT_LOG_LO and the sum of the low parts
//   round by below 2^-110, and CENT_LOG_HI + CENT_LOG_LO misses ln(CENT_RATIO) by 2^-117 (times
//   |c| <= 51): |y - (yh + yl)| < 2^-108.
// - e^y = 1 + y + y^2/2 + y^3 Q(y), Q = 1/6 + y/24 + ... + y^7/10! in double, with yh for y and
//   the terms of yl to first order, yl (1 + yh + yh^2/2) (the rest below 2^-120). yh^2/2 is an
//   exact pair. Q misses by 2^-55 x 1.01 (the rounding of 1/6 and of the last sum; the terms after
//   1/6, below 2^-9.5 of it, round by less than 2^-62), 1.53 u of
//   |Q| >= 0.1654; the product with fl(fl(yh yh) yh) adds three roundings: 4.53 u of |y^3 Q| <=
//   0.168 |y|^3; the sum of the low parts rounds at most three times what y^3 Q leaves there, 0.51
//   u |y|^3 more: below 2^-52 |y|^3. The omitted terms, below |y|^11 / 11!, are below 2^-81.
// So the result misses by less than 2^-52 |y|^3 + 2^-80.9; the rounding test takes 2^-51 and
// 2^-80, and the result is at least 0.97.
constexpr double TAIL_ERROR = 0x1p-51;
constexpr double ABSOLUTE_ERROR = 0x1p-80;

struct Result {
  DoubleDouble value;  // |lo| <= ulp(hi) / 2
  double bound;        // |hi + lo - CENT_RATIO^c| < bound
};

// e^y by the series above, for y = y.hi + y.lo with |y.lo| <= ulp(y.hi) / 2 and |y| <= 0.02947;
// the bound holds for the y given (the 2^-108 of y's own rounding in it is then to spare). The
// tool's level conversion (maths/pitch/level.cpp) takes it too.
// [any thread] No allocation, no lock, no system call.
inline Result exponential(const DoubleDouble& y) {
  const DoubleDouble square = Exact::product(y.hi, y.hi);
  // Q(y) = E0 + (y E1 + y^2 B), B = ((E2 + y E3) + y^2 (E4 + y E5)) + y^4 (E6 + y E7): short
  // chains side by side, one rounding next to E0.
  const double y1 = y.hi;
  const double y2 = square.hi;
  const double b2 = ((EXP_TAIL[2] + y1 * EXP_TAIL[3]) + y2 * (EXP_TAIL[4] + y1 * EXP_TAIL[5])) +
                    (y2 * y2) * (EXP_TAIL[6] + y1 * EXP_TAIL[7]);
  const double q = EXP_TAIL[0] + (y1 * EXP_TAIL[1] + y2 * b2);
  const double tail = (square.hi * y.hi) * q;
  const DoubleDouble a = Exact::fastSum(1.0, y.hi);
  const DoubleDouble b = Exact::fastSum(a.hi, 0.5 * square.hi);  // a.hi > 0.97 > y^2/2
  const double lowTerms = y.lo * ((1.0 + y.hi) + 0.5 * square.hi);
  const double lo = (a.lo + b.lo) + ((0.5 * square.lo + lowTerms) + tail);
  const DoubleDouble result = Exact::fastSum(b.hi, lo);

  const double magnitude = y.hi < 0.0 ? -y.hi : y.hi;
  const double bound = TAIL_ERROR * (magnitude * magnitude * magnitude) + ABSOLUTE_ERROR;
  return {result, bound};
}

// [any thread] No allocation, no lock, no system call. For |c| <= 51.
inline Result evaluate(double c) {
  const DoubleDouble product = Exact::product(c, CENT_LOG_HI);
  return exponential(Exact::fastSum(product.hi, product.lo + c * CENT_LOG_LO));
}

}  // namespace cent_power_fast_path
