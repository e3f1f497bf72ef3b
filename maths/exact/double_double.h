// Exact sums and products of doubles as unevaluated pairs hi + lo, for the fast paths of the
// module's correctly rounded logarithm and powers. Round to nearest, no fused multiply-add (the
// module is compiled without contraction), no overflow or underflow in the callers' ranges.
#pragma once

#include <bit>
#include <cstdint>

struct DoubleDouble {
  double hi;
  double lo;
};

// a + b exactly, for any a and b.
inline DoubleDouble exactSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, where a is zero or the exponent of a is at least that of b.
inline DoubleDouble exactFastSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a x b exactly (Dekker's product with Veltkamp's halves of 26 bits).
inline DoubleDouble exactProduct(double a, double b) {
  constexpr double SPLITTER = 134217729.0;  // 2^27 + 1
  const double ca = SPLITTER * a;
  const double ah = ca - (ca - a);
  const double al = a - ah;
  const double cb = SPLITTER * b;
  const double bh = cb - (cb - b);
  const double bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The double that every value within bound of y.hi + y.lo rounds to, when there is one: y.hi +
// (y.lo +- bound) round alike, and rounding is monotonic. Needs |y.lo| <= ulp(y.hi) / 2 and a
// bound between 2^-100 |y.hi| and 2^-60 |y.hi|: the inner sums are then rounded by less than
// 2^-105 |y.hi|, which the margin of 2^-10 on the bound (and on its own roundings) covers.
inline bool roundsCertainly(const DoubleDouble& y, double bound, double& result) {
  const double margin = bound * (1.0 + 0x1p-10);
  const double above = y.hi + (y.lo + margin);
  const double below = y.hi + (y.lo - margin);
  result = above;
  return std::bit_cast<std::uint64_t>(above) == std::bit_cast<std::uint64_t>(below);
}
