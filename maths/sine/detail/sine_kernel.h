// The fast path of the module's sine over one vector of arguments, written once for every
// instruction set: each block function's translation unit includes it, compiled for its own set,
// and instantiates SineKernel with its Isa (vector type, lane count, fused multiply-add or not).
//
// For 2^-26 <= |x| < 2^33 it reduces x by the nearest multiple k of pi/128 to r = x - k pi/128 in
// double-double (a shorter one where a vector's lanes all lie below 2^20), takes sin and cos
// of k pi/128 from SINE_TABLE and evaluates sin(k pi/128 + r) = sin(k pi/128) cos r + cos(k pi/128)
// sin r with short polynomials (relative error below 2^-61.9, TABLE_RELATIVE_ERROR 2^-61.7), and
// tests whether that result rounds the same way whatever the exact value within the error bounds
// is. The rare lanes that fail the test are evaluated again by a reduction by pi/2 and
// double-double polynomials (relative error below 2^-72.5, RELATIVE_ERROR 2^-69): in a block,
// gathered a vector at a time after the table stage's pass; lanes that still fail, and arguments
// outside that range, go to sineSlowPath, whose exact path's error is below 2^-192
// (maths/sine/sine_accurate.cpp). Everything is in anonymous namespace: no inline function compiled
// for a wider instruction set can stand in for another translation unit's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "maths/exact/decoded_double.h"
#include "maths/exact/double_double.h"
#include "maths/sine/detail/sine_accurate.h"
#include "maths/sine/detail/sine_table.h"
#include "maths/sine/generated/sine_constants.h"

namespace {

// pi/2 and 2/pi come from maths/sine/generated/sine_constants.h (pi/2 = HALF_PI_0 + HALF_PI_1 +
// HALF_PI_2 within 2^-163). pi/128 likewise: the same pieces scaled exactly by 2^-6, within 2^-169.
constexpr double STEP_0 = HALF_PI_0 * 0x1p-6;
constexpr double STEP_1 = HALF_PI_1 * 0x1p-6;
constexpr double STEP_2 = HALF_PI_2 * 0x1p-6;
constexpr double INVERSE_STEP = INVERSE_HALF_PI * 0x1p6;  // 128/pi, rounded
constexpr long long TABLE_MASK = 255;                     // k mod 256 indexes SINE_TABLE

// x + 1.5 x 2^52 - 1.5 x 2^52 rounds |x| < 2^51 to an integer, which the low bits of the sum hold.
constexpr double ROUNDING_SHIFT = 0x1.8p52;

// The fast path's domain: below it the sine is x itself, above it the reduction would lose its
// exactness (k x P0 and k x P1 split into exact products while k < 2^33).
constexpr auto TINY_LIMIT_BITS = static_cast<std::int64_t>(SINE_IS_ARGUMENT_BITS);  // 2^-26
constexpr std::int64_t REDUCTION_LIMIT_BITS = 0x4200000000000000;                   // 2^33

// Below 2^20 (k below 2^25.4), the short reduction (reduceShort).
constexpr std::int64_t SHORT_LIMIT_BITS = 0x4130000000000000;  // 2^20

// Error bounds of the fast path: relative for the polynomials, absolute for the reduction. The
// rounding test (rounded) widens the double-double result by their sum on either side.
//
// Reduction (either step C = pi/2 or pi/128, |x| < 2^33, k C within C/2 + 2^-13 C of x, so k <
// 2^38.4): x - h0, or x - k P0 in one fused multiply-add, is exact (multiples of 2^-59 below 2^-6
// for pi/128, of 2^-53 below 1 for pi/2, or coarser ones in proportion), the two-sums are exact
// (the last a fast two-sum, at reduce),
// and what is rounded is the sum w of the low parts (each below 2^-74.5 or below 2^-52 |r|: at most
// three roundings, below 2^-125.3 + 2^-104 |r|) and the omitted rest of C (k 2^-169 < 2^-130.6). So
// |r - (x - k C)| < 2^-121 + 2^-104 |r|; the relative part, below 2^-103.9 of the sine, is counted
// in the polynomials' bounds.
//
// The short reduction (by pi/128, |x| < 2^20, so |k| < 2^25.4): pi/128 as Q0 + Q1 + R0 + W + rest,
// Q0 + Q1 = P0 and R0 + R1 = P1 = HALF_PI_1 2^-6 each split in halves (Q0 26 bits ending at 2^-31,
// Q1 at most 26 ending at 2^-55 or above, R0 26 bits ending at 2^-85, asserted below), W the double
// nearest R1 + P2 (below 2^-86.3, within 2^-140.9 of it) and rest the omitted part of pi/128
// (2^-169). k Q0, k Q1 and k R0 are exact products (at most 52 bits); s = x - k Q0 is exact (a
// multiple of ulp(x), below 2^53 of it: |s| < |x| unless k = 1, and then |s| <= 0.51 pi/128 <
// 2^-6); t = s - k Q1 is exact (a multiple of 2^-55 or of ulp(x), below 2^-6.3 and below 2^53
// ulp(x); with a fused multiply-add t = x - k P0 in one operation, exact as in the full
// reduction); t - k R0 is an exact two-sum (hi, lo), and rl = lo + k W (|k W| < 2^-61.0) is rounded
// once with a fused multiply-add, else twice: each rounding below 2^-114.0 + 2^-106 |r|. With k
// times W's error and the rest, |r - (x - k C)| < 2^-112.6 + 2^-105 |r|, and |rl| < u |rh| +
// 2^-61.0, where the full reduction's |rl| is below u |rh|.
//
// The table stage, u = 2^-53, |r| <= rho = 2^-6.3, S + s = sin a and C + c = cos a from the table
// (a = k pi/128), y = sin(a + r) = S + C rh + C rl + S (cos r - 1) + C (sin r - r). For a not a
// multiple of pi, |S| >= sin(pi/128) > 1.9 rho gives |S| < 2.001 |y| and |C r| < 1.04 |y|; for a
// multiple of pi, S = 0 and |r| < 1.0001 |y|. With w = u 2^-13.6 (2^-13.6 = rho^2/2, and
// rho^2/6 = 0.33 x 2^-13.6), the terms relative to |y|:
//   S (cos r - 1) as S zh Pc, Pc = C2 + zh (C4 + zh C6), zh = fl(rh^2): the roundings of zh and
//     Pc, 2.01 u of rho^2/2, 2.001 x 2.01 w = 4.03 w; the omitted C8 term, 2.001 rho^8/8!
//     (2^-64.7), the C10 term (2^-84.8) and the dependence on rl, -S rh rl, left out (|rl| <= u
//     |rh| + 2^-61.0, so 2.001 (u rho^2 + 2^-61.0 rho), 2^-64.7 + 2^-66.3):        below 2^-63.4
//   C (sin r - r) as (C rh) zh Ps, Ps = S3 + zh (S5 + zh S7): the roundings of C rh, zh, Ps and the
//     product, 4.6 u of rho^2/6, and C rl (cos r - 1) left out, u rho^2/2 and, as |y| > 2^-7.36
//     unless S = 0 and 2^-61.0 |r| / 2 if it is, 2^-61.0 rho^2 / 2 / 2^-7.36 (2^-67.2):
//     1.04 (4.6 x 0.33 + 1) w = 2.62 w; the omitted S9 term, 1.04 rho^8/9!:        below 2^-66.7
//   E = zh (S Pc + (C rh) Ps) with S and C as their high parts alone: a fused multiply-add and a
//     product, 2 u |E| <= 2 (2.001 + 1.04 x 0.33) w = 4.69 w (without a fused multiply-add S Pc is
//     rounded too, 2.001 w more); s zh Pc and c (C rh) zh Ps left out,
//     (2.001 + 1.04 x 0.33) w = 2.35 w
//   C rh exact, S + C rh and + E as exact two-sums; the table's 2^-106, the left-out c rl, the
//     roundings of the low parts (each below 3 u |y| + u 2^-61.0, which is below 2^-114.0 and is
//     in the absolute bound: for S = 0 the sum is s2.lo + C rl, C = +-1) and the reduction's
//     relative 2^-103.9: below 2^-98
// Sum: 13.69 w + 2^-63.3 < 2^-62.05, or without a fused multiply-add 15.69 w + 2^-63.3 < 2^-61.94.
// The bound is 1.2 times the larger.
constexpr double TABLE_RELATIVE_ERROR = 0x1.4p-62;
// The second stage, u = 2^-53, |r| <= rho = (1 + 2^-13) pi/4 (k the rounded x 2/pi), z = zh + zl
// with zh = fl(rh^2), |zl| <= 3 u zh; relative to sin r >= 0.9003 |r| or cos r >= 0.7070, where
// r z (S3 + z (...)) or z (C2 + z (...)) is evaluated in double-double down to S9 or C8 and the
// tails below in double:
//   the first omitted terms, rho^23 / 23! of sin r and rho^24 / 24! of cos r:
//     sine 2^-82.0, cosine 2^-86.9
//   the tails' coefficients, each the double nearest (u of 1/n! for n = 11 ... 21 or 10 ... 22):
//     sine 2^-81.6, cosine 2^-77.8
//   the tail's value T z, of rho^10 / 11! (2^-28.6 of the sine) or rho^10 / 10! (2^-24.8 of the
//     cosine): no step renormalises the low parts, so it stays in them to the end, each operation
//     on them rounds it again and each product with zh alone leaves out zl's share. Horner's
//     roundings of T, each term below z / 132 of the last, 1.02 u; zh T + the low part of S9 or
//     C8, 2 u + 3 u; each of the three double-double steps, zh p.lo + zl p.hi and three sums, 5 u
//     + 3 u; the product z p, 3 u + 3 u; for the sine r (z p), 2 u + 1 u and a sum, and two sums
//     at the end; for the cosine one sum. Sine 42.02 u, cosine 37.02 u (with a fused multiply-add
//     a few u less):                                            sine 2^-76.2, cosine 2^-72.6
//   the double-double steps' other parts (each rounding a part below 2^-51 of its coefficient,
//     below 4 u^2 of each step's value), zl (rounded, rl^2 left out: 6 u^2 of z), the final
//     products and sums (8 u^2), the reduction's 2^-104 |r| (through sin r with a slope of
//     r cot r <= 1, through cos r of tan r r <= 0.79):                               below 2^-101
// Sum: sine below 2^-76.1, cosine below 2^-72.5. The bound leaves a factor of 11 above the larger;
// tests/maths/sine measures at most 2^-74.2 at its arguments. The reduction's absolute 2^-121 is
// REDUCTION_ERROR, beside it in the rounding test.
constexpr double RELATIVE_ERROR = 0x1p-69;
constexpr double REDUCTION_ERROR = 0x1p-121;
// The table stage's absolute bound covers either reduction (the short one's 2^-112.6), the rounding
// of the short one's rl in the low parts' sum (2^-114.0), and, as the low part yl of the result may
// then reach 2^-60.9 beside a high part that small, the rounding of yl +- b at either end of the
// rounding test (below 2^-113.9 besides u b) and the bound's relative part taken of |yh| (2^-61.7
// of |yl|, 2^-122.6): below 2^-111.8.
constexpr double TABLE_ABSOLUTE_ERROR = 0x1p-111;

// The table stage's polynomials in double: cos r - 1 = z (C2 + z (C4 + z C6)) and
// sin r - r = r z (S3 + z (S5 + z S7)).
constexpr double COS_SHORT[] = {COS2[0], COS4[0], COS6[0]};
constexpr double SIN_SHORT[] = {SIN3[0], SIN5[0], SIN7[0]};

// The constant factors of the reductions' exact products, negated, with their halves, split when
// compiling: no build computes (or raises inexact for) them at run time. Negation is exact and
// commutes with the rounding, so each product is the negation of k times the part.
using SplitConstant = double_double::Scalar::Factor;
constexpr SplitConstant MINUS_HALF_PI_0 = double_double::Scalar::factor(-HALF_PI_0);
constexpr SplitConstant MINUS_HALF_PI_1 = double_double::Scalar::factor(-HALF_PI_1);
constexpr SplitConstant MINUS_STEP_0 = double_double::Scalar::factor(-STEP_0);
constexpr SplitConstant MINUS_STEP_1 = double_double::Scalar::factor(-STEP_1);
// The short reduction's halves of P0: Q0 ends at 2^-31 and Q1 at 2^-55 or above (their multiples
// by an integer below 2^26 are exact, and so are the two differences).
static_assert(MINUS_STEP_0.hi * 0x1p31 ==
              static_cast<double>(static_cast<long long>(MINUS_STEP_0.hi * 0x1p31)));
static_assert(MINUS_STEP_0.lo * 0x1p55 ==
              static_cast<double>(static_cast<long long>(MINUS_STEP_0.lo * 0x1p55)));
static_assert(MINUS_STEP_0.hi + MINUS_STEP_0.lo == -STEP_0);
// And of P1: R0 ends at 2^-85 (26 bits); the rest of P1 and P2 as one double, W, negated.
static_assert(MINUS_STEP_1.hi * 0x1p85 ==
              static_cast<double>(static_cast<long long>(MINUS_STEP_1.hi * 0x1p85)));
static_assert(MINUS_STEP_1.hi * 0x1p85 < 0x1p26 && MINUS_STEP_1.hi * 0x1p85 > -0x1p26);
constexpr double MINUS_SHORT_W = MINUS_STEP_1.lo + -STEP_2;

template <typename Isa>
struct SineKernel : double_double::Arithmetic<Isa> {
  using V = typename Isa::Vector;
  using M = decltype(V{} < V{});
  static constexpr std::size_t LANES = Isa::LANES;

  // The exact arithmetic on the instruction set's lanes (maths/exact/double_double.h).
  using Arithmetic = double_double::Arithmetic<Isa>;
  using Pair = typename Arithmetic::Pair;
  using Factor = typename Arithmetic::Factor;
  using Arithmetic::factor;
  using Arithmetic::fastSum;
  using Arithmetic::multiplyAdd;
  using Arithmetic::product;
  using Arithmetic::sum;

  template <std::size_t... Lane>
  static V splat(double c, std::index_sequence<Lane...>) {
    return V{(static_cast<void>(Lane), c)...};
  }
  static V splat(double c) { return splat(c, std::make_index_sequence<LANES>{}); }
  static M bitsOf(V v) { return __builtin_bit_cast(M, v); }
  static V fromBits(M m) { return __builtin_bit_cast(V, m); }
  static V select(M mask, V a, V b) { return fromBits((bitsOf(a) & mask) | (bitsOf(b) & ~mask)); }
  static V magnitude(V v) {
    return fromBits(bitsOf(v) & static_cast<std::int64_t>(decoded_double::MAGNITUDE_MASK));
  }
  // The lanes of |v| whose bits lie below those of a limit whose low 32 bits are zero: compared
  // as integers, since a floating comparison would raise the invalid flag for a NaN. An
  // instruction set without 64-bit comparisons compares the upper halves alone, which decides it.
  template <std::int64_t LIMIT>
  static M magnitudeBelow(V v) {
    static_assert(LIMIT > 0 && (LIMIT & 0xFFFFFFFF) == 0);
    if constexpr (requires { Isa::template upperBelow<LIMIT>(bitsOf(v)); }) {
      return Isa::template upperBelow<LIMIT>(bitsOf(magnitude(v)));
    } else {
      return bitsOf(magnitude(v)) < LIMIT;
    }
  }

  static Factor constantFactor(const SplitConstant& a) {
    return {splat(a.value), splat(a.hi), splat(a.lo)};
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

  // The double nearest to yh + yl + d for every |d| <= relativeError |yh| + absoluteError, in
  // the lanes where there is one: yh + (yl + b) and yh + (yl - b) round to the same double, and so
  // then, rounding being monotonic, does every value between them. The margin of 2^-20 on b covers
  // the roundings of b and of yl +- b (below 2^-104 |yh| where yl is below 2^-50 |yh|) and the
  // difference between |yh| and the exact value (2^-50 in proportion); the table stage's absolute
  // bound covers what a larger yl adds (TABLE_ABSOLUTE_ERROR). The two ends are finite and
  // 2 b apart, so they are never +0 and -0 together: equal as doubles (a quiet comparison) is
  // equal as bits.
  struct Rounded {
    V value;
    M safe;
  };
  [[gnu::always_inline]] static Rounded rounded(const Pair& y, double relativeError,
                                                double absoluteError) {
    const V bound = multiplyAdd(magnitude(y.hi), splat(relativeError * (1.0 + 0x1p-20)),
                                splat(absoluteError * (1.0 + 0x1p-20)));
    const V above = y.hi + (y.lo + bound);
    const V below = y.hi + (y.lo - bound);
    return {above, above == below};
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

  // x reduced by the nearest multiple k of C = p0 + p1 + p2 (inverse the rounded 1/C), the parts
  // given negated (m0 = -p0, m1 = -p1, m2 = -p2, so that no lane is negated at run time): r = x - k
  // C in double-double as x + h0 + l0 + h1 + l1 + k m2 (k m0 = h0 + l0 and k m1 = h1 + l1 exactly),
  // and the low bits of k. A fused multiply-add gives x + k m0 in one operation. The last sum is a
  // fast two-sum: w is below 2^-74 + 2^-53 |r|, and |r| is at least 2^-67 unless k is 0, when w is
  // 0 (no double lies within 2^-61 of a multiple of pi/2 other than 0, and 64 x is a double).
  struct Reduction {
    Pair r;
    M k;
  };
  [[gnu::always_inline]] static Reduction reduce(V x, double inverse, const SplitConstant& m0,
                                                 const SplitConstant& m1, double m2) {
    const V shifted = multiplyAdd(x, splat(inverse), splat(ROUNDING_SHIFT));
    const V k = shifted - ROUNDING_SHIFT;
    if constexpr (Isa::FUSED) {
      const V s = Isa::fusedMultiplyAdd(k, splat(m0.value), x);  // x - k p0, exact
      const Pair h1 = product(factor(k), constantFactor(m1));
      const Pair t = sum(s, h1.hi);
      const V w = multiplyAdd(k, splat(m2), t.lo + h1.lo);
      return {fastSum(t.hi, w), bitsOf(shifted)};
    } else {
      const Factor kf = factor(k);
      const Pair h0 = product(kf, constantFactor(m0));
      const Pair h1 = product(kf, constantFactor(m1));
      const V s = x + h0.hi;  // exact (see the error bounds above)
      const Pair t = sum(s, h0.lo);
      const Pair u = sum(t.hi, h1.hi);
      const V w = multiplyAdd(k, splat(m2), (u.lo + t.lo) + h1.lo);
      return {fastSum(u.hi, w), bitsOf(shifted)};
    }
  }

  // Rows k mod 256 of SINE_TABLE per lane as the four vectors sin hi, sin lo, cos hi, cos lo, by
  // the instruction set's own transposition where it has one. An instruction set's tableRows takes
  // the multiples k themselves and indexes by the low byte of each lane (k mod 256, TABLE_MASK):
  // in the block's table pass k lies in memory, where the reduction pass left it, and a byte load
  // per lane costs less than masking the vector and extracting each lane from it.
  static_assert(TABLE_MASK == 0xFF, "the instruction sets' row loads index by k's low byte");
  template <std::size_t... Lane>
  static V column(M index, int part, std::index_sequence<Lane...>) {
    return V{SINE_TABLE[index[Lane]][part]...};
  }
  static void tableRows(const M& k, V (&row)[4]) {
    if constexpr (requires { Isa::tableRows(SINE_TABLE, k, row); }) {
      Isa::tableRows(SINE_TABLE, k, row);
    } else {
      for (int part = 0; part < 4; ++part) {
        row[part] = column(k & TABLE_MASK, part, std::make_index_sequence<LANES>{});
      }
    }
  }

  // sin(a + r) for a = k pi/128 from the table: S + C rh, then + E = S (cos r - 1) + C (sin r - r),
  // both exact two-sums (|S| > 1.9 |C rh| unless S = 0, and |E| < 2^-12 of the sum), then the low
  // parts s + C rh's error + c rh + C rl, left unnormalised (below 2^-50 of the sum, or, after the
  // short reduction, 2^-60.9 more).
  // With a fused multiply-add, the first sum's error and the product's are one: C rh + (S - s1)
  // is exactly their sum (S - s1 is exact, as in the fast two-sum), rounded once, by less than
  // 2^-104 of the value. The error analysis is at TABLE_RELATIVE_ERROR.
  [[gnu::always_inline]] static Pair tableValue(const Pair& r, M k) {
    V row[4];
    tableRows(k, row);
    const V sh = row[0];
    const V sl = row[1];
    const V ch = row[2];
    const V cl = row[3];
    const V zh = r.hi * r.hi;
    const V ph = ch * r.hi;
    const V e = zh * multiplyAdd(sh, horner(COS_SHORT, zh), ph * horner(SIN_SHORT, zh));
    const V s1 = sh + ph;
    const Pair s2 = fastSum(s1, e);
    const V rlTerm = r.lo * ch;
    if constexpr (Isa::FUSED) {
      const V s1Lo = Isa::fusedMultiplyAdd(ch, r.hi, sh - s1);
      return {s2.hi, (s1Lo + s2.lo) + (sl + multiplyAdd(cl, r.hi, rlTerm))};
    } else {
      const Pair p = product(factor(ch), factor(r.hi));  // p.hi is ph
      const V s1Lo = ph - (s1 - sh);
      return {s2.hi, (s1Lo + s2.lo) + ((p.lo + sl) + multiplyAdd(cl, r.hi, rlTerm))};
    }
  }

  // The second stage: x reduced by pi/2, sin r or cos r with the double-double polynomials.
  [[gnu::noinline]] static Pair preciseValue(V xr) {
    const Reduction q = reduce(xr, INVERSE_HALF_PI, MINUS_HALF_PI_0, MINUS_HALF_PI_1, -HALF_PI_2);
    const Pair& r = q.r;
    const Pair z0 = product(factor(r.hi), factor(r.hi));
    const Factor zh = factor(z0.hi);
    const V zl = multiplyAdd(r.hi + r.hi, r.lo, z0.lo);
    return quadrantValue(
        q.k & 3LL, [&] { return sinOfReduced(r, zh, zl); }, [&] { return cosOfReduced(zh, zl); });
  }

  // The fast path for one vector in two steps: the reduction, then the results and the lanes it
  // leaves to sineSlowPath. The table stage decides most lanes; where one does not round safely,
  // evaluate takes the vector again through the second stage (block gathers such lanes instead).
  static M inRange(V x) {
    return magnitudeBelow<REDUCTION_LIMIT_BITS>(x);  // false for infinities and NaN
  }
  // The short reduction by pi/128 for |x| < 2^20 (the bounds above): x - k Q0 - k Q1 exactly (with
  // a fused multiply-add x - k P0 in one operation, exact as in the full reduction), then an exact
  // two-sum with - k R0, and - k W in the low part.
  [[gnu::always_inline]] static Reduction reduceShort(V x) {
    const V shifted = multiplyAdd(x, splat(INVERSE_STEP), splat(ROUNDING_SHIFT));
    const V k = shifted - ROUNDING_SHIFT;
    V t;
    if constexpr (Isa::FUSED) {
      t = Isa::fusedMultiplyAdd(k, splat(MINUS_STEP_0.value), x);
    } else {
      t = k * splat(MINUS_STEP_0.lo) + (k * splat(MINUS_STEP_0.hi) + x);
    }
    const Pair u = sum(t, k * splat(MINUS_STEP_1.hi));  // k R0 exact
    return {{u.hi, multiplyAdd(k, splat(MINUS_SHORT_W), u.lo)}, bitsOf(shifted)};
  }
  // A vector whose lanes all lie below 2^20 takes the short reduction; any other, the full one,
  // with 0 in place of the lanes outside the domain.
  // Lanes may decline it (SHORT_REDUCTION false) where the test costs what it saves.
  static constexpr bool SHORT_REDUCTION = !requires { requires !Isa::SHORT_REDUCTION; };
  [[gnu::always_inline]] static Reduction reduced(V x) {
    if constexpr (SHORT_REDUCTION) {
      if (Isa::all(magnitudeBelow<SHORT_LIMIT_BITS>(x))) {
        return reduceShort(x);
      }
    }
    return reduce(select(inRange(x), x, splat(0.0)), INVERSE_STEP, MINUS_STEP_0, MINUS_STEP_1,
                  -STEP_2);
  }
  [[gnu::always_inline]] static V evaluate(V x, const Reduction& t, M& slow) {
    return evaluate(x, tableValue(t.r, t.k), slow);
  }
  // The table stage's rounded result per lane (x itself where it is tiny), the lanes it leaves to
  // the second stage (in range, not rounded safely) and those outside the fast path's domain.
  // settled: the lanes that need neither.
  struct FirstStage {
    V value;
    M again;
    M outside;
    M settled;
  };
  [[gnu::always_inline]] static FirstStage firstStage(V x, const Pair& value) {
    const M fast = inRange(x);
    const M tiny = magnitudeBelow<TINY_LIMIT_BITS>(x);
    const Rounded first = rounded(value, TABLE_RELATIVE_ERROR, TABLE_ABSOLUTE_ERROR);
    // A lane outside the domain was reduced as 0, whose value 0 never rounds safely: settled needs
    // no test of the domain.
    const M done = first.safe | tiny;
    return {select(tiny, x, first.value), fast & ~done, ~fast, done};
  }
  [[gnu::always_inline]] static V evaluate(V x, const Pair& value, M& slow) {
    const FirstStage f = firstStage(x, value);
    V y = f.value;
    slow = f.outside;
    if (Isa::any(f.again)) {
      const Rounded precise =
          rounded(preciseValue(select(f.again, x, splat(0.0))), RELATIVE_ERROR, REDUCTION_ERROR);
      y = select(f.again, precise.value, y);
      slow = slow | (f.again & ~precise.safe);
    }
    return y;
  }

  // Calls f with each lane set in mask, in order: from the instruction set's bits of the mask
  // where it has them (no copy of the mask through memory), else from its lanes.
  template <typename F>
  [[gnu::always_inline]] static void forEachLane(M mask, F f) {
    if constexpr (requires { Isa::signs(mask); }) {
      for (auto bits = static_cast<unsigned>(Isa::signs(mask)); bits != 0; bits &= bits - 1) {
        f(static_cast<std::size_t>(__builtin_ctz(bits)));
      }
    } else {
      for (std::size_t lane = 0; lane < LANES; ++lane) {
        if (mask[lane] != 0) {
          f(lane);
        }
      }
    }
  }

  // The second stage over the lanes that the table stage left in a block, LANES of them a vector:
  // xs their arguments, at their indices in out. Lanes that it cannot round either take
  // sineSlowPath.
  [[gnu::noinline]] static void secondStage(const double* xs, const std::size_t* at,
                                            std::size_t count, double* out) {
    for (std::size_t p = 0; p < count; p += LANES) {
      const std::size_t lanes = count - p < LANES ? count - p : LANES;
      V x = splat(0.0);
      std::memcpy(&x, xs + p, sizeof(double) * lanes);
      const Rounded precise = rounded(preciseValue(x), RELATIVE_ERROR, REDUCTION_ERROR);
      for (std::size_t lane = 0; lane < lanes; ++lane) {
        out[at[p + lane]] = precise.safe[lane] != 0 ? precise.value[lane] : sineSlowPath(x[lane]);
      }
    }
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
    M slow{};
    const V fast = evaluate(x, reduced(x), slow);
    const V y = finish(x, fast, slow, lanes);
    std::memcpy(out, &y, sizeof(double) * lanes);
  }

  // The lanes of one vector of a block (at its index) that the table stage leaves: those outside
  // the fast path's domain finished by sineSlowPath, those it cannot round kept for the second
  // stage with their arguments (read here, before out, which may be in, is written). Out of line,
  // so that the rounding pass keeps its vectors in registers.
  [[gnu::noinline]] static V leftOver(V x, V value, M again, M outside, std::size_t at,
                                      double* pendingArguments, std::size_t* pendingAt,
                                      std::size_t& pending) {
    forEachLane(again, [&](std::size_t lane) {
      pendingAt[pending] = at + lane;
      pendingArguments[pending] = x[lane];
      ++pending;
    });
    return finish(x, value, outside, LANES);
  }

  // Up to CHUNK vectors at a time in three passes, the reductions, then the table stage's values,
  // then the rounding: each pass's chains of dependent operations are short enough for the
  // processor to overlap many vectors. The lanes that the rounding leaves are gathered (their
  // arguments kept, as out may be in) and go through the second stage together after the pass, so
  // that one such lane costs a lane's share of a vector, not its whole vector.
  static constexpr std::size_t CHUNK = 16;
  static void block(const double* in, double* out, std::size_t count) {
    std::size_t i = 0;
    while (count - i >= LANES) {
      const std::size_t vectors = (count - i) / LANES < CHUNK ? (count - i) / LANES : CHUNK;
      Reduction reductions[CHUNK];
      for (std::size_t v = 0; v < vectors; ++v) {
        V x;
        std::memcpy(&x, in + i + v * LANES, sizeof x);
        reductions[v] = reduced(x);
      }
      Pair values[CHUNK];
      for (std::size_t v = 0; v < vectors; ++v) {
        values[v] = tableValue(reductions[v].r, reductions[v].k);
      }
      double pendingArguments[CHUNK * LANES];
      std::size_t pendingAt[CHUNK * LANES];
      std::size_t pending = 0;
      for (std::size_t v = 0; v < vectors; ++v) {
        V x;
        std::memcpy(&x, in + i + v * LANES, sizeof x);
        const FirstStage f = firstStage(x, values[v]);
        V y = f.value;
        if (!Isa::all(f.settled)) [[unlikely]] {
          y = leftOver(x, f.value, f.again, f.outside, i + v * LANES, pendingArguments, pendingAt,
                       pending);
        }
        std::memcpy(out + i + v * LANES, &y, sizeof y);
      }
      if (pending != 0) {
        secondStage(pendingArguments, pendingAt, pending, out);
      }
      i += vectors * LANES;
    }
    if (i < count) {
      evaluateInto(in + i, out + i, count - i);
    }
  }
};

}  // namespace
