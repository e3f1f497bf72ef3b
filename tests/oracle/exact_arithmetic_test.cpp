// The oracle's integer arithmetic against GMP's exact rationals, each result rounded once by MPFR
// to a double or a float with the format's subnormals; zeros, infinities and NaN against MPFR's
// own operations, which follow IEEE 754 for them. Native builds only.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "tests/support/oracle/exact_arithmetic.h"
#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_exponent_range.h"

namespace {

using limits = std::numeric_limits<double>;

// Owns one MPFR number from init to clear. Copying is deleted because two copies would share the
// same digits and clear them twice.
class Real {
 public:
  explicit Real(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr operator*() { return value_; }

 private:
  mpfr_t value_;
};

// The same ownership for a GMP rational, which holds a finite double without any rounding.
class Rational {
 public:
  Rational() { mpq_init(value_); }
  // Delegates first, because mpq_set_d needs an initialised number. x must be finite: infinities
  // and NaN have no rational value.
  explicit Rational(double x) : Rational() { mpq_set_d(value_, x); }
  ~Rational() { mpq_clear(value_); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
  mpq_ptr operator*() { return value_; }

 private:
  mpq_t value_;
};

// The double nearest to q, ties to even.
double roundedToDouble(mpq_ptr q) {
  // mpfr_subnormalize works from the exponent range in force, so this has to stay alive until
  // after that call.
  const MpfrExponentRange range(DOUBLE_EMIN, DOUBLE_EMAX);
  Real v(53);
  const int ternary = mpfr_set_q(*v, q, MPFR_RNDN);
  // The ternary value tells which way the first rounding went and so prevents a double rounding.
  // In units of the smallest subnormal, 2.5 + 2^-60 first becomes 2.5 in 53 bits, a tie that would
  // go to the even 2; knowing that the exact value was larger, this step gives 3.
  mpfr_subnormalize(*v, ternary, MPFR_RNDN);
  return mpfr_get_d(*v, MPFR_RNDN);
}

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using RationalOperation = void (*)(mpq_ptr, mpq_srcptr, mpq_srcptr);

// a op b by MPFR's operation on exact operands, rounded once to a double.
double mpfrRounded(MpfrOperation operation, double a, double b) {
  const MpfrExponentRange range(DOUBLE_EMIN, DOUBLE_EMAX);
  Real x(53), y(53), r(53);
  mpfr_set_d(*x, a, MPFR_RNDN);
  mpfr_set_d(*y, b, MPFR_RNDN);
  const int ternary = operation(*r, *x, *y, MPFR_RNDN);
  mpfr_subnormalize(*r, ternary, MPFR_RNDN);
  return mpfr_get_d(*r, MPFR_RNDN);
}

// Selects the operands the rationals can handle. Zero is left out too, because a rational has no
// negative zero and GMP cannot divide by zero.
bool finiteNonZero(double x) {
  return std::isfinite(x) && x != 0.0;
}

// One operation in three forms: the oracle's under test, the exact one for finite non-zero
// operands, and MPFR's for the rest. Both libraries take the result first, then the two operands
// in order.
struct Operation {
  const char* name;
  double (*oracle)(double, double);
  RationalOperation rational;
  MpfrOperation mpfr;
};

const Operation OPERATIONS[] = {
    {"sum", exact::sum, mpq_add, mpfr_add},
    {"difference", exact::difference, mpq_sub, mpfr_sub},
    {"product", exact::product, mpq_mul, mpfr_mul},
    {"quotient", exact::quotient, mpq_div, mpfr_div},
};

// Either operand being zero, infinite or NaN sends the pair to MPFR, which has the IEEE rules for
// signs and NaN. For the others the rational result is exact, and the one rounding happens in
// roundedToDouble.
double expectedResult(const Operation& operation, double a, double b) {
  if (!finiteNonZero(a) || !finiteNonZero(b)) {
    return mpfrRounded(operation.mpfr, a, b);
  }
  Rational x(a), y(b), r;
  operation.rational(*r, *x, *y);
  // An exact zero (a - a) is +0 when rounding to nearest.
  return roundedToDouble(*r);
}

// Comparing bits tells -0.0 from 0.0, which == would not. Any two NaNs count as equal, whatever
// their payload.
bool sameResult(double a, double b) {
  return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}

// ---- Operands.

constexpr double SPECIAL[] = {0.0,
                              -0.0,
                              limits::denorm_min(),
                              -limits::denorm_min(),
                              3 * limits::denorm_min(),
                              limits::min() - limits::denorm_min(),
                              -limits::min(),
                              limits::min(),
                              0x1.8p-1022,
                              0.5,
                              -0.5,
                              1.0,
                              -1.0,
                              0x1.0000000000001p0,
                              0x1.fffffffffffffp-1,
                              0.49999999999999994,
                              2.0,
                              3.0,
                              0.1,
                              -2.9,
                              oracle::TWO_PI,
                              32767.0,
                              48000.0,
                              2147483647.0,
                              -2147483648.0,
                              0x1p52,
                              0x1p53,
                              0x1p1023,
                              limits::max(),
                              -limits::max(),
                              limits::infinity(),
                              -limits::infinity(),
                              limits::quiet_NaN()};

double fromParts(bool negative, int exponent, std::uint64_t mantissa) {
  // exponent is the unbiased exponent of a normal double, mantissa its 52 fraction bits.
  const std::uint64_t field = static_cast<std::uint64_t>(exponent + 1023);
  // The mask lets callers pass all 64 random bits. For example, a negative sign, exponent 1 and
  // fraction 1 << 51 give -(1.5 * 2) = -3.
  return doubleOf((negative ? std::uint64_t{1} << 63 : 0) | (field << 52) |
                  (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

// Pairs drawn in several ways: any bit pattern; nearby exponents, where sums cancel and the
// alignment of the significands matters; sparse significands, whose exact results sit on ties;
// and exponents that send products and quotients into the subnormal range and past the largest
// double.
std::vector<std::pair<double, double>> operandPairs() {
  std::vector<std::pair<double, double>> pairs;
  // Every special value meets every other in both orders, and itself, which brings in cases such
  // as 0 / 0, infinity minus infinity and a - a.
  for (const double a : SPECIAL) {
    for (const double b : SPECIAL) {
      pairs.emplace_back(a, b);
    }
  }
  // A fixed seed makes a run repeatable. Several draws inside one argument list may be evaluated
  // in any order, however, so another compiler can get other pairs.
  std::mt19937_64 random(20240611);
  const auto sign = [&] { return (random() & 1u) != 0; };
  const auto exponentIn = [&](int low, int high) {
    // Both ends are included: exponentIn(-3, 1) picks one of five values.
    return low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
  };
  const auto sparse = [&] {
    std::uint64_t m = 0;
    // One to four draws, which may hit the same bit twice, so between one and four fraction bits
    // are set.
    for (int k = static_cast<int>(random() % 4); k >= 0; --k) {
      m |= std::uint64_t{1} << (random() % 52);
    }
    return m;
  };
  constexpr int COUNT = 100000;
  for (int i = 0; i < COUNT; ++i) {
    pairs.emplace_back(doubleOf(random()), doubleOf(random()));
  }
  for (int i = 0; i < COUNT; ++i) {
    const int e = exponentIn(-1022, 1023);
    // Distances up to 80 go beyond the 53 bits of a significand, so the smaller operand sometimes
    // overlaps the larger and sometimes matters to the rounding alone.
    const int apart = exponentIn(-80, 80);
    const int f = std::clamp(e + apart, -1022, 1023);
    pairs.emplace_back(fromParts(sign(), e, random()), fromParts(sign(), f, random()));
    pairs.emplace_back(fromParts(sign(), e, sparse()), fromParts(sign(), f, sparse()));
  }
  for (int i = 0; i < COUNT; ++i) {
    // Exponents that add up to around the subnormal range or beyond the largest double.
    const int e = exponentIn(-1022, 1023);
    // Unless clamped, the two exponents add up to between -1104 and -1014, from below the smallest
    // subnormal to just above the smallest normal double. With e = -500 the partner's exponent
    // runs from -604 to -514.
    const int low = std::clamp(-1074 - e - 30, -1022, 1023);
    const int high = std::clamp(-1074 - e + 60, -1022, 1023);
    pairs.emplace_back(fromParts(sign(), e, random()),
                       fromParts(sign(), exponentIn(low, high), random()));
    // Aims the product at the overflow limit: with e = 500 the partner gets 521 to 525, a sum of
    // 1021 to 1025.
    const int big = std::clamp(1024 - e + exponentIn(-3, 1), -1022, 1023);
    pairs.emplace_back(fromParts(sign(), e, sparse()), fromParts(sign(), big, random()));
    // Subnormal operands.
    pairs.emplace_back(doubleOf(random() >> 12), doubleOf(random() >> exponentIn(1, 63)));
  }
  // The formulas' own operands: frequencies, 2 pi, sample indices and rates.
  const double frequencies[] = {440.0, 1000.3, 1234.567, 11024.99, 0.5, 1.0e9, 3.25};
  const double rates[] = {8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0};
  for (const double f : frequencies) {
    for (const double fs : rates) {
      for (int i = 0; i < 200; ++i) {
        // The conversion keeps the low 32 bits as a signed number, so negative sample indices
        // occur as well.
        const double n = static_cast<double>(static_cast<std::int32_t>(random()));
        pairs.emplace_back(f, oracle::TWO_PI);
        // Later pairs are built from the oracle's own rounded results, so each step of f * 2 pi *
        // n / fs meets the operands it has in the real formula.
        pairs.emplace_back(exact::product(f, oracle::TWO_PI), n);
        pairs.emplace_back(exact::product(exact::product(f, oracle::TWO_PI), n), fs);
        pairs.emplace_back(n, f);
        pairs.emplace_back(exact::quotient(exact::product(n, f), fs), 0.5);
      }
    }
  }
  return pairs;
}

const std::vector<std::pair<double, double>>& operands() {
  // Built on first use and then shared by the tests, since drawing the pairs again would give the
  // same list.
  static const std::vector<std::pair<double, double>> pairs = operandPairs();
  return pairs;
}

TEST(ExactArithmetic, EachOperationIsTheExactResultRoundedOnce) {
  for (const Operation& operation : OPERATIONS) {
    int wrong = 0;
    for (const auto& [a, b] : operands()) {
      const double mine = operation.oracle(a, b);
      const double expected = expectedResult(operation, a, b);
      // The count goes up on a mismatch alone, and it keeps counting after the first ten, which
      // are the ones printed in full.
      if (!sameResult(mine, expected) && ++wrong <= 10) {
        ADD_FAILURE() << operation.name << "(" << bitsAndValue(a) << ", " << bitsAndValue(b)
                      << ") is " << bitsAndValue(mine) << ", rounded exactly "
                      << bitsAndValue(expected);
      }
    }
    EXPECT_EQ(wrong, 0) << operation.name << ": wrong results of " << operands().size();
  }
}

TEST(ExactArithmetic, FloorAndComparison) {
  int wrong = 0;
  for (const auto& [a, b] : operands()) {
    double expected = 0.0;
    // Zeros, infinities and NaN are their own floor. Handling them here also keeps the sign of
    // -0.0, which an integer would lose.
    if (!finiteNonZero(a)) {
      expected = a;
    } else {
      Rational x(a);
      mpz_t whole;
      mpz_init(whole);
      // Division rounding toward minus infinity, so -2.9 becomes -3 and -0.5 becomes -1.
      mpz_fdiv_q(whole, mpq_numref(*x), mpq_denref(*x));
      Rational w;
      mpq_set_z(*w, whole);
      mpz_clear(whole);
      expected = roundedToDouble(*w);  // exact: the floor of a double is a double
    }
    const double mine = exact::floorOf(a);
    if (!sameResult(mine, expected) && ++wrong <= 10) {
      ADD_FAILURE() << "floor(" << bitsAndValue(a) << ") is " << bitsAndValue(mine) << ", exactly "
                    << bitsAndValue(expected);
    }
    Real x(53), y(53);
    mpfr_set_d(*x, a, MPFR_RNDN);
    mpfr_set_d(*y, b, MPFR_RNDN);
    // MPFR's comparison is false when either side is NaN, and the oracle's has to be false there
    // too.
    const bool atLeast = mpfr_greaterequal_p(*x, *y) != 0;
    if (exact::atLeast(a, b) != atLeast && ++wrong <= 10) {
      ADD_FAILURE() << bitsAndValue(a) << " >= " << bitsAndValue(b) << " is " << !atLeast;
    }
    const double magnitude = exact::magnitude(a);
    // The expected magnitude is the same bit pattern with the sign bit cleared, so -0.0 must
    // become 0.0. NaN is left out.
    if (!std::isnan(a) && bitsOf(magnitude) != (bitsOf(a) & ~(std::uint64_t{1} << 63))) {
      ADD_FAILURE() << "|" << bitsAndValue(a) << "| is " << bitsAndValue(magnitude);
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ExactArithmetic, ConversionsToFloatAndToIntegers) {
  std::vector<double> values;
  for (const auto& [a, b] : operands()) {
    values.push_back(a);
    // Dividing by 2^1000 moves large doubles into the float's small range: 2^860 becomes 2^-140, a
    // float subnormal.
    values.push_back(exact::quotient(a, 0x1p1000));  // into the float's subnormals and below
  }
  // Near the float's largest value and the integers' limits.
  for (const double v : {0x1.fffffefffffffp127, 0x1.ffffffp127, 0x1.fffffe0000001p127, 2147483647.5,
                         2147483648.0, -2147483648.5, -2147483649.0, 32767.99, 32768.0, -32768.9,
                         -32769.0, 0x1p-149, 0x1p-150, 0x1.0000000000001p-150, 0x1.8p-149}) {
    values.push_back(v);
    // Both signs, because the integer limits are not symmetric: -2147483648.5 truncates to a value
    // that fits, while 2147483648.5 has to be held at 2147483647.
    values.push_back(-v);
  }
  int wrong = 0;
  for (const double v : values) {
    const MpfrExponentRange range(FLOAT_EMIN, FLOAT_EMAX);
    // 24 bits is the float's precision, so the double is rounded straight to a float, with the
    // subnormal step below as for doubles.
    Real x(24);
    const int ternary = mpfr_set_d(*x, v, MPFR_RNDN);
    mpfr_subnormalize(*x, ternary, MPFR_RNDN);
    const float expected = mpfr_get_flt(*x, MPFR_RNDN);
    const float mine = exact::nearestFloat(v);
    const bool same =
        std::bit_cast<std::uint32_t>(mine) == std::bit_cast<std::uint32_t>(expected) ||
        (std::isnan(mine) && std::isnan(expected));
    if (!same && ++wrong <= 10) {
      ADD_FAILURE() << "float(" << bitsAndValue(v) << ") is " << mine << ", nearest " << expected;
    }

    // Truncated toward zero, then held at the limits; NaN gives 0.
    std::int64_t truncated = 0;
    // An infinity cannot become a rational, so it starts at the 64-bit limit, and the clamp below
    // brings it to the limit of each format.
    if (std::isinf(v)) {
      truncated = v > 0 ? INT64_MAX : INT64_MIN;
    } else if (!std::isnan(v)) {
      Rational q(v);
      mpz_t whole;
      mpz_init(whole);
      // This division truncates toward zero, unlike the one in the floor test: -2.9 becomes -2.
      mpz_tdiv_q(whole, mpq_numref(*q), mpq_denref(*q));
      // Held at a long's limits first (32 bits on a 32-bit target), which lie beyond both
      // integer formats' below.
      constexpr long LONG_LOWEST = std::numeric_limits<long>::min();
      constexpr long LONG_HIGHEST = std::numeric_limits<long>::max();
      // mpz_get_si gives the number's value just when it fits a long, and a double can be as large
      // as about 2^1024, so the limits are compared first.
      truncated = mpz_cmp_si(whole, LONG_HIGHEST) > 0  ? LONG_HIGHEST
                  : mpz_cmp_si(whole, LONG_LOWEST) < 0 ? LONG_LOWEST
                                                       : mpz_get_si(whole);
      mpz_clear(whole);
    }
    // Clamping follows truncation: 32767.99 is 32767 in 16 bits, 32768.0 is held at 32767 and
    // -32769.0 at -32768.
    const auto held = [&](std::int64_t lowest, std::int64_t highest) {
      return std::clamp(truncated, lowest, highest);
    };
    // A wrong result in either format counts once, and the message shows both.
    if ((exact::saturatedInt32(v) != held(INT32_MIN, INT32_MAX) ||
         exact::saturatedInt16(v) != held(INT16_MIN, INT16_MAX)) &&
        ++wrong <= 10) {
      ADD_FAILURE() << bitsAndValue(v) << " is int32 " << exact::saturatedInt32(v) << ", int16 "
                    << exact::saturatedInt16(v);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
