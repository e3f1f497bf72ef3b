// The fast path of the module's sine over one vector of arguments, written once for every
// instruction set: each block function's translation unit includes it, compiled for its own set,
// and instantiates SineKernel with its Isa (vector type, lane count, fused multiply-add or not).
//
// For 2^-26 <= |x| < 2^33 it reduces x by the nearest multiple k of pi/2 to r = x - k pi/2 in
// double-double (absolute error below 2^-121 for every such double), evaluates sin r or cos r in
// double-double (relative error below 2^-69), and tests whether that result rounds the same way
// whatever the exact value within the error bounds is. Lanes that fail the test, and arguments
// outside that range, go to sineSlowPath. Everything is in anonymous namespace: no inline
// function compiled for a wider instruction set can stand in for another translation unit's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "dsp/sine_slow_path.h"

namespace {

// pi/2 = P0 + P1 + P2 to within 2^-163, each the double nearest to what the previous leave.
constexpr double HALF_PI_0 = 0x1.921fb54442d18p+0;
constexpr double HALF_PI_1 = 0x1.1a62633145c07p-54;
constexpr double HALF_PI_2 = -0x1.f1976b7ed8fbcp-110;
constexpr double INVERSE_HALF_PI = 0x1.45f306dc9c883p-1;  // 2/pi, rounded

// x + 1.5 x 2^52 - 1.5 x 2^52 rounds |x| < 2^51 to an integer, which the low bits of the sum hold.
constexpr double ROUNDING_SHIFT = 0x1.8p52;

// The fast path's domain: below it the sine is x itself, above it the reduction would lose its
// exactness (k x P0 and k x P1 split into exact products while k < 2^33).
constexpr std::int64_t TINY_LIMIT_BITS = 0x3E50000000000000;       // 2^-26
constexpr std::int64_t REDUCTION_LIMIT_BITS = 0x4200000000000000;  // 2^33

// Error bounds of the fast path: relative for the quick and the double-double polynomials,
// absolute for the reduction. The rounding test adds them to the distance of the double-double's
// low part from the high part.
constexpr double QUICK_RELATIVE_ERROR = 0x1p-57;
constexpr double RELATIVE_ERROR = 0x1p-69;
constexpr double REDUCTION_ERROR = 0x1p-121;

// Taylor coefficients: (-1)^j / (2j+1)! for the sine, (-1)^j / (2j)! for the cosine, the leading
// ones as double-double (the double nearest, then the double nearest to the rest).
constexpr double SIN3[2] = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
constexpr double SIN5[2] = {0x1.1111111111111p-7, 0x1.1111111111111p-63};
constexpr double SIN7[2] = {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73};
constexpr double SIN9[2] = {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73};
constexpr double SIN_TAIL[] = {-0x1.ae64567f544e4p-26, 0x1.6124613a86d09p-33,
                               -0x1.ae7f3e733b81fp-41, 0x1.952c77030ad4ap-49,
                               -0x1.2f49b46814157p-57, 0x1.71b8ef6dcf572p-66};  // 11 to 21
constexpr double COS2[2] = {-0x1p-1, 0.0};
constexpr double COS4[2] = {0x1.5555555555555p-5, 0x1.5555555555555p-59};
constexpr double COS6[2] = {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65};
constexpr double COS8[2] = {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76};
constexpr double COS_TAIL[] = {
    -0x1.27e4fb7789f5cp-22, 0x1.1eed8eff8d898p-29, -0x1.93974a8c07c9dp-37, 0x1.ae7f3e733b81fp-45,
    -0x1.6827863b97d97p-53, 0x1.e542ba4020225p-62, -0x1.0ce396db7f853p-70};  // 10 to 22
// The quick polynomials' tails, in double: 5 to 19 for the sine, 6 to 18 for the cosine.
constexpr double SIN_QUICK_TAIL[] = {SIN5[0],     SIN7[0],     SIN9[0],     SIN_TAIL[0],
                                     SIN_TAIL[1], SIN_TAIL[2], SIN_TAIL[3], SIN_TAIL[4]};
constexpr double COS_QUICK_TAIL[] = {COS6[0],     COS8[0],     COS_TAIL[0], COS_TAIL[1],
                                     COS_TAIL[2], COS_TAIL[3], COS_TAIL[4]};

// Veltkamp's splitter: c x a - (c x a - a) keeps the upper 26 bits of a.
constexpr double SPLITTER = 134217729.0;  // 2^27 + 1
constexpr double upperHalf(double a) {
  return SPLITTER * a - (SPLITTER * a - a);
}
// A constant factor with its halves, split when compiling: no build computes (or raises inexact
// for) them at run time.
struct SplitConstant {
  double value;
  double hi;
  double lo;
};
consteval SplitConstant split(double a) {
  return {a, upperHalf(a), a - upperHalf(a)};
}
constexpr SplitConstant HALF_PI_0_SPLIT = split(HALF_PI_0);
constexpr SplitConstant HALF_PI_1_SPLIT = split(HALF_PI_1);
constexpr SplitConstant SIN3_SPLIT = split(SIN3[0]);
constexpr SplitConstant COS4_SPLIT = split(COS4[0]);

template <typename Isa>
struct SineKernel {
  using V = typename Isa::Vector;
  using M = decltype(V{} < V{});
  static constexpr std::size_t LANES = Isa::LANES;

  struct Pair {
    V hi;
    V lo;
  };
  // A factor of an exact product with its two halves (unused where the product has a fused
  // multiply-add).
  struct Factor {
    V value;
    V hi;
    V lo;
  };

  template <std::size_t... Lane>
  static V splat(double c, std::index_sequence<Lane...>) {
    return V{(static_cast<void>(Lane), c)...};
  }
  static V splat(double c) { return splat(c, std::make_index_sequence<LANES>{}); }
  static M bitsOf(V v) { return __builtin_bit_cast(M, v); }
  static V fromBits(M m) { return __builtin_bit_cast(V, m); }
  static V select(M mask, V a, V b) { return fromBits((bitsOf(a) & mask) | (bitsOf(b) & ~mask)); }
  static V magnitude(V v) { return fromBits(bitsOf(v) & 0x7FFFFFFFFFFFFFFFLL); }

  static Factor factor(V a) {
    if constexpr (Isa::FUSED) {
      return {a, a, a};
    } else {
      const V c = a * SPLITTER;
      const V hi = c - (c - a);
      return {a, hi, a - hi};
    }
  }
  static Factor constantFactor(const SplitConstant& a) {
    return {splat(a.value), splat(a.hi), splat(a.lo)};
  }

  // a x b exactly, as the rounded product and its error.
  static Pair product(const Factor& a, const Factor& b) {
    const V p = a.value * b.value;
    if constexpr (Isa::FUSED) {
      return {p, Isa::fusedMultiplyAdd(a.value, b.value, -p)};
    } else {
      return {p, ((a.hi * b.hi - p) + a.hi * b.lo + a.lo * b.hi) + a.lo * b.lo};
    }
  }
  // a x b + c, fused where the instruction set has it.
  static V multiplyAdd(V a, V b, V c) {
    if constexpr (Isa::FUSED) {
      return Isa::fusedMultiplyAdd(a, b, c);
    } else {
      return a * b + c;
    }
  }
  // a + b exactly, for any a and b.
  static Pair sum(V a, V b) {
    const V s = a + b;
    const V bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
  }
  // a + b exactly, where the exponent of a is at least that of b.
  static Pair fastSum(V a, V b) {
    const V s = a + b;
    return {s, b - (s - a)};
  }

  // c + z p for a double-double coefficient c, z = zh + zl and p = ph + pl with |z p| < |c|.
  static Pair step(const double (&c)[2], const Factor& zh, V zl, const Pair& p) {
    const Pair q = product(zh, factor(p.hi));
    const Pair s = fastSum(splat(c[0]), q.hi);
    return {s.hi, s.lo + (splat(c[1]) + (q.lo + multiplyAdd(zh.value, p.lo, zl * p.hi)))};
  }

  // The polynomial c[0] + z c[1] + ... + z^(N-1) c[N-1], unrolled.
  template <std::size_t N, std::size_t... I>
  static V horner(const double (&c)[N], V z, std::index_sequence<I...>) {
    V acc = splat(c[N - 1]);
    ((acc = multiplyAdd(acc, z, splat(c[N - 2 - I]))), ...);
    return acc;
  }
  template <std::size_t N>
  static V horner(const double (&c)[N], V z) {
    return horner(c, z, std::make_index_sequence<N - 1>{});
  }

  // sin r for r = rh + rl: r + r z (S3 + z (S5 + z (S7 + z (S9 + z tail(z))))) with z = r^2.
  static Pair sinOfReduced(const Pair& r, const Factor& zh, V zl) {
    Pair p{splat(SIN9[0]), multiplyAdd(zh.value, horner(SIN_TAIL, zh.value), splat(SIN9[1]))};
    p = step(SIN7, zh, zl, p);
    p = step(SIN5, zh, zl, p);
    p = step(SIN3, zh, zl, p);
    const Pair s = product(zh, factor(p.hi));  // z p, about -r^2 / 6
    const V sLo = s.lo + multiplyAdd(zh.value, p.lo, zl * p.hi);
    const Pair t = product(factor(r.hi), factor(s.hi));  // r z p
    const V tLo = t.lo + multiplyAdd(r.hi, sLo, r.lo * s.hi);
    const Pair y = fastSum(r.hi, t.hi);
    return {y.hi, y.lo + (r.lo + tLo)};
  }

  // cos r: 1 + z (C2 + z (C4 + z (C6 + z (C8 + z tail(z))))).
  static Pair cosOfReduced(const Factor& zh, V zl) {
    Pair p{splat(COS8[0]), multiplyAdd(zh.value, horner(COS_TAIL, zh.value), splat(COS8[1]))};
    p = step(COS6, zh, zl, p);
    p = step(COS4, zh, zl, p);
    p = step(COS2, zh, zl, p);
    const Pair s = product(zh, factor(p.hi));  // about -r^2 / 2
    const V sLo = s.lo + multiplyAdd(zh.value, p.lo, zl * p.hi);
    const Pair y = fastSum(splat(1.0), s.hi);
    return {y.hi, y.lo + sLo};
  }

  // sin r in fewer operations: r + C3 r z exactly to double-double, the rest of the series in
  // double (relative error below 2^-57).
  static Pair quickSinOfReduced(const Pair& r, const Factor& zh, V zl) {
    const Factor rh = factor(r.hi);
    const Pair u = product(rh, zh);  // r^3
    const V uLo = multiplyAdd(r.hi, zl, multiplyAdd(r.lo, zh.value, u.lo));
    const Pair p = product(constantFactor(SIN3_SPLIT), factor(u.hi));
    const Pair s = fastSum(r.hi, p.hi);
    const V rest = u.hi * (zh.value * horner(SIN_QUICK_TAIL, zh.value));
    const V small = multiplyAdd(splat(SIN3[0]), uLo, multiplyAdd(splat(SIN3[1]), u.hi, rest));
    return {s.hi, s.lo + (r.lo + (p.lo + small))};
  }

  // cos r likewise: 1 - z/2 + C4 z^2 exactly to double-double, the rest in double.
  static Pair quickCosOfReduced(const Factor& zh, V zl) {
    const Pair w = product(zh, zh);  // z^2
    const V wLo = multiplyAdd(zh.value + zh.value, zl, w.lo);
    const Pair q = product(constantFactor(COS4_SPLIT), factor(w.hi));
    const Pair a = fastSum(splat(1.0), zh.value * -0.5);
    const Pair b = fastSum(a.hi, q.hi);
    const V rest = w.hi * (zh.value * horner(COS_QUICK_TAIL, zh.value));
    const V small = multiplyAdd(splat(COS4[0]), wLo, multiplyAdd(splat(COS4[1]), w.hi, rest));
    return {b.hi, a.lo + (b.lo + (multiplyAdd(zl, splat(-0.5), q.lo) + small))};
  }

  // The lanes where yh, with yl and an error below relativeError |yh| + REDUCTION_ERROR, is the
  // correctly rounded value: the exact value lies within half the gap from yh to its neighbour on
  // either side (a quarter of the gap where yh is a power of 2, toward zero).
  static M roundsSafely(V yh, V yl, double relativeError) {
    const V ayh = magnitude(yh);
    const M exponentBits = bitsOf(ayh) & 0x7FF0000000000000LL;
    const M powerOfTwo = (bitsOf(ayh) & 0x000FFFFFFFFFFFFFLL) == 0LL;
    const V halfGap = select(powerOfTwo, splat(0x1p-54), splat(0x1p-53)) * fromBits(exponentBits);
    const V bound = magnitude(yl) + (ayh * (relativeError * (1.0 + 0x1p-50)) + REDUCTION_ERROR);
    return bound <= halfGap * (1.0 - 0x1p-50);
  }

  // sin r or cos r per lane as the quadrant says, negated in quadrants 2 and 3, with |lo| at most
  // half an ulp of hi. Each branch is taken only for the lanes that need it.
  template <typename Sin, typename Cos>
  static Pair quadrantValue(M quadrant, Sin sinOf, Cos cosOf) {
    const M odd = (quadrant & 1LL) != 0LL;
    Pair y;
    if (!Isa::any(odd)) {
      y = sinOf();
    } else if (Isa::all(odd)) {
      y = cosOf();
    } else {
      const Pair ys = sinOf();
      const Pair yc = cosOf();
      y = {select(odd, yc.hi, ys.hi), select(odd, yc.lo, ys.lo)};
    }
    y = fastSum(y.hi, y.lo);
    const M sign = ((quadrant & 2LL) != 0LL) & INT64_MIN;
    return {fromBits(bitsOf(y.hi) ^ sign), fromBits(bitsOf(y.lo) ^ sign)};
  }

  // The fast path for one vector: the results, and the lanes it leaves to sineSlowPath. The quick
  // polynomials decide most lanes; where one does not round safely, the vector is evaluated again
  // with the double-double ones.
  static V evaluate(V x, M& slow) {
    const V ax = magnitude(x);
    // Compared as integers: a floating comparison would raise the invalid flag for a NaN.
    const M inRange = bitsOf(ax) < REDUCTION_LIMIT_BITS;  // false for infinities and NaN
    const M tiny = bitsOf(ax) < TINY_LIMIT_BITS;
    const V xr = select(inRange, x, splat(0.0));

    // k, the integer nearest to x 2/pi, and r = x - k pi/2 = x - h0 - l0 - h1 - l1 - k P2.
    const V shifted = xr * INVERSE_HALF_PI + ROUNDING_SHIFT;
    const V k = shifted - ROUNDING_SHIFT;
    const M quadrant = bitsOf(shifted) & 3LL;
    const Factor kf = factor(k);
    const Pair h0 = product(kf, constantFactor(HALF_PI_0_SPLIT));
    const Pair h1 = product(kf, constantFactor(HALF_PI_1_SPLIT));
    const V s = xr - h0.hi;  // exact: both lie within a factor 2 of each other, or k is 0
    const Pair t = sum(s, -h0.lo);
    const Pair u = sum(t.hi, -h1.hi);
    const V w = multiplyAdd(-k, splat(HALF_PI_2), (u.lo + t.lo) - h1.lo);
    const Pair r = sum(u.hi, w);

    const Pair z0 = product(factor(r.hi), factor(r.hi));
    const Factor zh = factor(z0.hi);
    const V zl = multiplyAdd(r.hi + r.hi, r.lo, z0.lo);

    const Pair quick = quadrantValue(
        quadrant, [&] { return quickSinOfReduced(r, zh, zl); },
        [&] { return quickCosOfReduced(zh, zl); });
    const M quickSafe = roundsSafely(quick.hi, quick.lo, QUICK_RELATIVE_ERROR) | tiny;
    V y = quick.hi;
    M safe = quickSafe;
    if (!Isa::all(quickSafe | ~inRange)) {
      const Pair precise = quadrantValue(
          quadrant, [&] { return sinOfReduced(r, zh, zl); }, [&] { return cosOfReduced(zh, zl); });
      y = select(quickSafe, quick.hi, precise.hi);
      safe = quickSafe | roundsSafely(precise.hi, precise.lo, RELATIVE_ERROR);
    }
    slow = ~inRange | ~safe;
    return select(tiny, x, y);
  }

  // The lanes that the fast path left, from sineSlowPath.
  static V finish(V x, V y, M slow, std::size_t lanes) {
    if (Isa::any(slow)) {
      double xs[LANES];
      double ys[LANES];
      std::memcpy(xs, &x, sizeof xs);
      std::memcpy(ys, &y, sizeof ys);
      for (std::size_t lane = 0; lane < lanes; ++lane) {
        if (slow[lane] != 0) {
          ys[lane] = sineSlowPath(xs[lane]);
        }
      }
      std::memcpy(&y, ys, sizeof ys);
    }
    return y;
  }

  // Up to LANES elements.
  static void evaluateInto(const double* in, double* out, std::size_t lanes) {
    V x = splat(0.0);
    std::memcpy(&x, in, sizeof(double) * lanes);
    M slow;
    const V fast = evaluate(x, slow);
    const V y = finish(x, fast, slow, lanes);
    std::memcpy(out, &y, sizeof(double) * lanes);
  }

  // Two vectors at a time, whose independent chains of dependent operations overlap.
  static void block(const double* in, double* out, std::size_t count) {
    std::size_t i = 0;
    for (; i + 2 * LANES <= count; i += 2 * LANES) {
      V x0;
      V x1;
      std::memcpy(&x0, in + i, sizeof x0);
      std::memcpy(&x1, in + i + LANES, sizeof x1);
      M slow0;
      M slow1;
      const V y0 = evaluate(x0, slow0);
      const V y1 = evaluate(x1, slow1);
      const V z0 = finish(x0, y0, slow0, LANES);
      const V z1 = finish(x1, y1, slow1, LANES);
      std::memcpy(out + i, &z0, sizeof z0);
      std::memcpy(out + i + LANES, &z1, sizeof z1);
    }
    for (; i < count; i += LANES) {
      evaluateInto(in + i, out + i, count - i < LANES ? count - i : LANES);
    }
  }
};

}  // namespace
