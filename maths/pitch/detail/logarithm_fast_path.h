// The fast path of the module's logarithm: ln x as a double-double with a bound on its error,
// from a table of 128 cells and a short series. Shared by the logarithm and its tests, which
// check the bound against MPFR.
#pragma once

#include <bit>
#include <cstdint>

#include "maths/exact/decoded_double.h"
#include "maths/exact/double_double.h"
#include "maths/pitch/generated/logarithm_table.h"

namespace logarithm_fast_path {

using Exact = double_double::Scalar;

constexpr std::uint64_t ONE_BITS = 0x3FF0000000000000u;
// The significand without its lowest 8 bits keeps 45: times a multiple of 2^-8 below 2, exact.
constexpr std::uint64_t LOW_BITS_MASK = 0xFFu;
constexpr int CELL_SHIFT = 45;  // the top 7 bits of the fraction select the cell

// Error of the fast result y = hi + lo, against ln x. With x = 2^e m, m in [1, 2) in cell i, k = e
// (cells 0 to 52) or e + 1 (cells 53 to 127), c and T = hi + lo the cell's entry and r = m c - 1,
// ln x = k ln 2 + T + ln(1 + r) exactly, and |r| < 2^-7 (the generator checks every cell).
// - r is exact: m_hi c has at most 45 + 8 bits, m_lo c at most 16, m_hi c - 1 is exact (Sterbenz),
//   and so is the last sum, whose exact value r = (M j - 2^60) 2^-60 has |M j - 2^60| < 2^53.
// - ln(1 + r) = r - r^2/2 + r^3 Q(r), Q = 1/3 - r/4 + ... - r^9/12 in double: r^2/2 is exact as a
//   pair; Q is within 2^-54 x 1.01 of its exact value (the rounding of 1/3 and of the last sum; the
//   terms after 1/3, below 2^-8.4 of it, round by less than 2^-61),
//   1.53 u of |Q| >= 0.331 (u = 2^-53); the product with fl(fl(r r) r) adds three roundings,
//   4.53 u of |r^3 Q| <= 0.336 |r|^3, and the sum of the low parts rounds at most three times
//   what r^3 Q leaves there, u |r|^3 more: together below 2^-51 |r|^3. The omitted terms of the
//   series, below |r|^13 / 13, are below 2^-84.8 |y| (|y| >= |r| / 1.01 in cells 0 and 127 when
//   k = 0, |y| >= 2^-8 otherwise).
// - k ln 2: k LN2_HI is exact (42 bits by |k| < 2^11); k LN2_LO rounds by 2^-97 of |k ln 2|,
//   and LN2_HI + LN2_LO misses ln 2 by 2^-95 x 2^-2.5 in proportion. T misses by 2^-106 |T|, T
//   below 0.35 and |y| >= 2^-8 where T is not zero. The two-sums are exact and the low parts,
//   below 2^-48 |y|, round by less than 2^-99 |y|.
// So |y - ln x| < 2^-51 |r|^3 + 2^-84 |y|; the rounding test takes 2^-80 for the second.
constexpr double TAIL_ERROR = 0x1p-51;
constexpr double RELATIVE_ERROR = 0x1p-80;

struct Result {
  DoubleDouble value;  // |lo| <= ulp(hi) / 2
  double bound;        // |hi + lo - ln x| < bound
};

// [any thread] No allocation, no lock, no system call. For a positive finite x.
inline Result evaluate(double x) {
  // x = 2^exponent m, m in [1, 2), a subnormal x scaled exactly into the normal range.
  const decoded_double::Decoded decoded = decoded_double::normalizedSignificand(x);
  const int exponent = decoded.exponent;
  const std::uint64_t fraction = decoded.significand & decoded_double::FRACTION_MASK;
  const int cell = static_cast<int>(fraction >> CELL_SHIFT);
  const LogarithmCell& entry = LOG_CELLS[cell];
  const double m = std::bit_cast<double>(fraction | ONE_BITS);
  const double mHi = std::bit_cast<double>((fraction | ONE_BITS) & ~LOW_BITS_MASK);
  const double mLo = m - mHi;
  const double r = (mHi * entry.c - 1.0) + mLo * entry.c;
  const double k = static_cast<double>(exponent + (cell >= LOG_UPPER_FIRST_CELL ? 1 : 0));

  const DoubleDouble square = Exact::product(r, r);
  // Q(r) = T0 + (r T1 + r^2 A), A = ((T2 + r T3) + r^2 (T4 + r T5)) + r^4 ((T6 + r T7) + r^2 (T8 +
  // r T9)): short chains that the processor runs side by side, one rounding next to T0.
  const double r2 = square.hi;
  const double r4 = r2 * r2;
  const double a = ((LOG_TAIL[2] + r * LOG_TAIL[3]) + r2 * (LOG_TAIL[4] + r * LOG_TAIL[5])) +
                   r4 * ((LOG_TAIL[6] + r * LOG_TAIL[7]) + r2 * (LOG_TAIL[8] + r * LOG_TAIL[9]));
  const double q = LOG_TAIL[0] + (r * LOG_TAIL[1] + r2 * a);
  const double tail = (square.hi * r) * q;
  // Each sum's first term is 0 or the larger: |k ln 2| >= 0.69 > |T| when k is not 0, |K + T| >=
  // 2^-7 > |r| when it is not 0, and then |K + T + r| >= 2^-8 > r^2/2.
  const DoubleDouble s1 = Exact::fastSum(k * LN2_HI, entry.hi);
  const DoubleDouble s2 = Exact::fastSum(s1.hi, r);
  const DoubleDouble s3 = Exact::fastSum(s2.hi, -0.5 * square.hi);
  const double lo =
      ((s1.lo + s2.lo) + s3.lo) + ((k * LN2_LO + entry.lo) + (tail - 0.5 * square.lo));
  const DoubleDouble y = Exact::fastSum(s3.hi, lo);

  const double magnitude = r < 0.0 ? -r : r;
  const double yMagnitude = y.hi < 0.0 ? -y.hi : y.hi;
  const double bound =
      TAIL_ERROR * (magnitude * magnitude * magnitude) + RELATIVE_ERROR * yMagnitude;
  return {y, bound};
}

}  // namespace logarithm_fast_path
