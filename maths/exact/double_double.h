// Exact sums and products of doubles as unevaluated pairs hi + lo, written once for scalar doubles
// and for vectors of them: the pitch maths' fast paths take it on scalars, the sine's kernel on
// each instruction set's vectors. Round to nearest, no overflow or underflow in the callers'
// ranges, and no contraction (the module is compiled without it): a fused multiply-add is used
// where the lanes say they have one, explicitly, and nowhere else.
//
// The lanes are a type with
//   using Vector = ...;            double, or a vector of doubles (GCC's vector extension)
//   static constexpr bool FUSED;   whether the lanes have a fused multiply-add, and then
//   static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c);   a x b + c, rounded once
// An instruction set's lanes are declared in an anonymous namespace, so that each translation unit
// compiled for its own set keeps its own copy of the arithmetic: none compiled for a wider set can
// stand in for the baseline's at link time.
#pragma once

#include <bit>
#include <cstdint>

namespace double_double {

// Veltkamp's splitter: c x a - (c x a - a) keeps the upper 26 bits of a.
inline constexpr double SPLITTER = 134217729.0;  // 2^27 + 1

template <typename Lanes>
struct Arithmetic {
  using V = typename Lanes::Vector;

  struct Pair {
    V hi;
    V lo;
  };
  // A factor of an exact product with its two halves (the value alone where the lanes have a fused
  // multiply-add).
  struct Factor {
    V value;
    V hi;
    V lo;
  };

  static constexpr Factor factor(V a) {
    if constexpr (Lanes::FUSED) {
      return {a, a, a};
    } else {
      const V c = a * SPLITTER;
      const V hi = c - (c - a);
      return {a, hi, a - hi};
    }
  }

  // a x b exactly, as the rounded product and its error: with a fused multiply-add, or by
  // Dekker's product of the halves.
  static constexpr Pair product(const Factor& a, const Factor& b) {
    const V p = a.value * b.value;
    if constexpr (Lanes::FUSED) {
      return {p, Lanes::fusedMultiplyAdd(a.value, b.value, -p)};
    } else {
      return {p, ((a.hi * b.hi - p) + a.hi * b.lo + a.lo * b.hi) + a.lo * b.lo};
    }
  }
  static constexpr Pair product(V a, V b) { return product(factor(a), factor(b)); }

  // a x b + c, fused where the lanes have it, else rounded twice.
  static constexpr V multiplyAdd(V a, V b, V c) {
    if constexpr (Lanes::FUSED) {
      return Lanes::fusedMultiplyAdd(a, b, c);
    } else {
      return a * b + c;
    }
  }

  // a + b exactly, for any a and b.
  static constexpr Pair sum(V a, V b) {
    const V s = a + b;
    const V bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
  }

  // a + b exactly, where a is zero or the exponent of a is at least that of b.
  static constexpr Pair fastSum(V a, V b) {
    const V s = a + b;
    return {s, b - (s - a)};
  }
};

// One double, without a fused multiply-add: what the module's baseline has everywhere.
struct ScalarLanes {
  using Vector = double;
  static constexpr bool FUSED = false;
};
using Scalar = Arithmetic<ScalarLanes>;

}  // namespace double_double

using DoubleDouble = double_double::Scalar::Pair;

// The pitch maths' rounding test: the double that every value within bound of y.hi + y.lo rounds
// to, when there is one: y.hi + (y.lo +- bound) round alike, and rounding is monotonic. Needs
// |y.lo| <= ulp(y.hi) / 2 and a bound between 2^-100 |y.hi| and 2^-60 |y.hi|: the inner sums are
// then rounded by less than 2^-105 |y.hi|, which the margin of 2^-10 on the bound (and on its own
// roundings) covers.
inline bool roundsCertainly(const DoubleDouble& y, double bound, double& result) {
  const double margin = bound * (1.0 + 0x1p-10);
  const double above = y.hi + (y.lo + margin);
  const double below = y.hi + (y.lo - margin);
  result = above;
  return std::bit_cast<std::uint64_t>(above) == std::bit_cast<std::uint64_t>(below);
}
