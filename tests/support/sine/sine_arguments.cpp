#include "tests/support/sine/sine_arguments.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_sine.h"

namespace {

// A number of MPFR's, cleared at the end of the scope.
class Big {
 public:
  explicit Big(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Big() { mpfr_clear(value_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr operator*() { return value_; }

 private:
  mpfr_t value_;
};

// ---- The formulas' arguments.

constexpr double RATES[] = {8000.0, 44100.0, 48000.0, 96000.0, 192000.0};
constexpr double FREQUENCIES[] = {1.0,     27.5,     440.0,   1000.0,  1234.567,
                                  3999.99, 11024.99, 21000.0, 47999.9, -440.0};
// Near 0, 2^20, 2^30 and 2^31 - 1, and negative after the counter wraps.
constexpr double COUNTERS[] = {0.0,           1.0,           2.0,           3.0,
                               24.0,          47.0,          1000.0,        12345.0,
                               1048575.0,     1048576.0,     1048577.0,     1073741823.0,
                               1073741824.0,  1073741825.0,  2147483646.0,  2147483647.0,
                               -2147483648.0, -2147483647.0, -1073741824.0, -1.0};
struct Modulation {
  double carrier, rate, frequency, index;
};
constexpr Modulation MODULATIONS[] = {
    {440.0, 48000.0, 3.25, 2.5},      {440.0, 48000.0, 440.0, 10.0},
    {1234.567, 44100.0, 0.5, 1000.0}, {1000.0, 96000.0, 1.0e4, 2.5},
    {11024.99, 44100.0, 1.0e10, 3.0}, {27.5, 8000.0, 1.0e100, 100.0},
    {440.0, 192000.0, 1.0e300, 1.0},
};

// ---- Doubles near multiples of pi / 2.

// Bits of 2 / pi kept after the binary point of its product with a binade's mantissas.
constexpr mpfr_prec_t FRACTION_BITS = 320;
constexpr double MANTISSA_LOW = 4503599627370496.0;   // 2^52
constexpr double MANTISSA_HIGH = 9007199254740992.0;  // 2^53
// A fraction in units of 2^-128, as two 64-bit words: the arithmetic the ranking needs, written
// out so that a 32-bit build (no 128-bit integer, a 32-bit long) ranks exactly as a 64-bit one.
struct Fraction128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  friend auto operator<=>(const Fraction128&, const Fraction128&) = default;  // hi first
};

// The high word of a x b.
std::uint64_t highProduct(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu;
  const std::uint64_t a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu;
  const std::uint64_t b1 = b >> 32;
  const std::uint64_t middle = (a0 * b0 >> 32) + (a1 * b0 & 0xFFFFFFFFu) + (a0 * b1 & 0xFFFFFFFFu);
  return a1 * b1 + (a1 * b0 >> 32) + (a0 * b1 >> 32) + (middle >> 32);
}

// An integer value v in [0, 2^64) of MPFR's, as two 32-bit halves: mpfr_get_ui takes an unsigned
// long, 32 bits on a 32-bit target.
std::uint64_t wordOf(mpfr_ptr v) {
  Big top(mpfr_get_prec(v));
  mpfr_div_2ui(*top, v, 32, MPFR_RNDN);
  mpfr_floor(*top, *top);
  const std::uint64_t high = mpfr_get_ui(*top, MPFR_RNDZ);
  mpfr_mul_2ui(*top, *top, 32, MPFR_RNDN);
  mpfr_sub(*top, v, *top, MPFR_RNDN);  // exact: v's low 32 bits
  return high << 32 | mpfr_get_ui(*top, MPFR_RNDZ);
}

// v = j exactly, for any 64-bit j: mpfr_set_si takes a long, 32 bits on a 32-bit target.
void setWord(mpfr_ptr v, std::int64_t j) {
  const auto magnitude = j < 0 ? 0 - static_cast<std::uint64_t>(j) : static_cast<std::uint64_t>(j);
  mpfr_set_ui(v, static_cast<unsigned long>(magnitude >> 32), MPFR_RNDN);
  mpfr_mul_2ui(v, v, 32, MPFR_RNDN);
  mpfr_add_ui(v, v, static_cast<unsigned long>(magnitude & 0xFFFFFFFFu), MPFR_RNDN);
  if (j < 0) {
    mpfr_neg(v, v, MPFR_RNDN);
  }
}

// alpha in [0, 1) as a 128-bit fraction: m * alpha mod 1 for m below 2^53 is then exact to
// 2^-75, far below the distances that rank the candidates (2^-62 and more).
Fraction128 fractionOf(mpfr_ptr alpha) {
  Big part(mpfr_get_prec(alpha) + 128);
  mpfr_mul_2ui(*part, alpha, 64, MPFR_RNDN);
  mpfr_floor(*part, *part);
  const std::uint64_t high = wordOf(*part);
  mpfr_mul_2ui(*part, alpha, 64, MPFR_RNDN);
  mpfr_frac(*part, *part, MPFR_RNDN);
  mpfr_mul_2ui(*part, *part, 64, MPFR_RNDN);
  mpfr_floor(*part, *part);
  return {high, wordOf(*part)};
}

// The distance of m * alpha from the nearest integer, in units of 2^-128.
Fraction128 distanceToInteger(const Fraction128& alpha, std::uint64_t m) {
  // Modulo 2^128: the fractional part.
  const Fraction128 product{alpha.hi * m + highProduct(alpha.lo, m), alpha.lo * m};
  const Fraction128 complement{~product.hi, ~product.lo};
  if (product <= complement) {
    return product;
  }
  return {complement.hi + (complement.lo == ~std::uint64_t{0} ? 1 : 0), complement.lo + 1};
}

// units x 2^-128, rounded once: the top 64 bits with every lower bit kept as a sticky bit below
// the 53 that a double keeps.
double toDouble(const Fraction128& units) {
  if (units.hi == 0) {
    return std::ldexp(static_cast<double>(units.lo), -128);
  }
  const int shift = std::countl_zero(units.hi);
  const std::uint64_t top = shift == 0 ? units.hi : units.hi << shift | units.lo >> (64 - shift);
  const std::uint64_t rest = units.lo << shift;
  return std::ldexp(static_cast<double>(top | (rest != 0 ? 1 : 0)), -64 - shift);
}

// The mantissas m in [2^52, 2^53) that bring m * alpha nearest to an integer. With q(k) the
// denominators of the convergents of alpha's continued fraction and d(k) = |q(k) alpha - p(k)|,
// whose errors alternate in sign, m = c q(k) + j q(k-1) is c d(k) - j d(k-1) from an integer:
// for each k and small j, the c that put m in the range, around the c that cancels best.
std::vector<std::uint64_t> closestMantissas(mpfr_ptr alpha, std::size_t wanted) {
  const auto low = static_cast<std::uint64_t>(MANTISSA_LOW);
  const auto high = static_cast<std::uint64_t>(MANTISSA_HIGH);
  const Fraction128 fraction = fractionOf(alpha);
  std::vector<std::pair<Fraction128, std::uint64_t>> ranked;  // (distance, m)
  const auto consider = [&](std::uint64_t m) {
    if (m >= low && m < high) {
      ranked.emplace_back(distanceToInteger(fraction, m), m);
    }
  };
  Big rest(mpfr_get_prec(alpha));
  Big whole(mpfr_get_prec(alpha));
  mpfr_set(*rest, alpha, MPFR_RNDN);
  std::uint64_t before = 0;  // q(k-1)
  std::uint64_t last = 1;    // q(k)
  while (last < high) {
    for (std::uint64_t j = 0; j <= 3; ++j) {
      const std::uint64_t offset = j * before;
      if (offset >= high) {
        break;
      }
      const std::uint64_t first = offset >= low ? 0 : (low - offset + last - 1) / last;
      const std::uint64_t final = (high - 1 - offset) / last;
      const double cancelling = j == 0 ? 0.0
                                       : static_cast<double>(j) *
                                             toDouble(distanceToInteger(fraction, before)) /
                                             toDouble(distanceToInteger(fraction, last));
      const std::uint64_t best =
          cancelling >= MANTISSA_HIGH ? high : static_cast<std::uint64_t>(cancelling);
      for (const std::uint64_t centre : {first + 1, final - 1, best}) {
        for (std::uint64_t c = centre > 1 ? centre - 1 : 0; c <= centre + 1; ++c) {
          if (c >= first && c <= final) {
            consider(c * last + offset);
          }
        }
      }
    }
    if (mpfr_zero_p(*rest)) {
      break;
    }
    mpfr_ui_div(*rest, 1, *rest, MPFR_RNDN);
    mpfr_floor(*whole, *rest);
    mpfr_sub(*rest, *rest, *whole, MPFR_RNDN);
    const double quotient = mpfr_get_d(*whole, MPFR_RNDN);
    const std::uint64_t a = quotient >= MANTISSA_HIGH ? high : static_cast<std::uint64_t>(quotient);
    // The next denominator; one past the range only ends the loop, so a product that would leave
    // 64 bits is taken as the range's end.
    const std::uint64_t next = a > (high - before) / last ? high : a * last + before;
    before = last;
    last = next;
  }
  std::sort(ranked.begin(), ranked.end());
  ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
  std::vector<std::uint64_t> closest;
  for (std::size_t i = 0; i < ranked.size() && i < wanted; ++i) {
    closest.push_back(ranked[i].second);
  }
  return closest;
}

// ---- Arguments whose sine lies near a midpoint.

// The real x with x - sin(x) = target, by Newton's iteration from the cubic term alone.
void solveCubicGap(mpfr_ptr x, mpfr_ptr target, mpfr_prec_t precision) {
  Big value(precision);
  Big slope(precision);
  mpfr_mul_ui(x, target, 6, MPFR_RNDN);
  mpfr_cbrt(x, x, MPFR_RNDN);
  for (int step = 0; step < 60; ++step) {
    mpfr_sin(*value, x, MPFR_RNDN);
    mpfr_sub(*value, x, *value, MPFR_RNDN);
    mpfr_sub(*value, *value, target, MPFR_RNDN);
    mpfr_cos(*slope, x, MPFR_RNDN);
    mpfr_ui_sub(*slope, 1, *slope, MPFR_RNDN);
    mpfr_div(*value, *value, *slope, MPFR_RNDN);
    mpfr_sub(x, x, *value, MPFR_RNDN);
  }
}

// Of the double nearest to x and its two neighbours, the one whose sine is nearest a midpoint.
double hardestNear(mpfr_ptr x) {
  const double centre = mpfr_get_d(x, MPFR_RNDN);
  double best = centre;
  for (const double candidate :
       {std::nextafter(centre, 0.0), std::nextafter(centre, 2.0 * centre)}) {
    if (midpointDistance(candidate) < midpointDistance(best)) {
      best = candidate;
    }
  }
  return best;
}

}  // namespace

ArgumentSet formulaArguments() {
  ArgumentSet set{"formula arguments", {}};
  for (const double fs : RATES) {
    for (const double f : FREQUENCIES) {
      if (!(exact::product(fs, 0.5) > f)) {
        continue;
      }
      for (const double n : COUNTERS) {
        set.arguments.push_back(oracle::plainSineArgument(f, fs, n));
        set.arguments.push_back(oracle::valuePinSineArgument(f, fs, n));
      }
    }
  }
  for (const Modulation& fm : MODULATIONS) {
    for (const double n : COUNTERS) {
      const double modulator = oracle::modulatorArgument(fm.frequency, fm.rate, n);
      const double m = exact::product(mpfrSine(modulator), fm.index);
      set.arguments.push_back(modulator);
      set.arguments.push_back(oracle::carrierArgument(fm.carrier, m, fm.rate, n));
    }
  }
  return set;
}

ArgumentSet nearMultiplesOfHalfPi() {
  ArgumentSet set{"near multiples of pi/2", {}};
  Big twoOverPi(1024 + FRACTION_BITS);
  mpfr_const_pi(*twoOverPi, MPFR_RNDN);
  mpfr_ui_div(*twoOverPi, 2, *twoOverPi, MPFR_RNDN);
  // x = m * 2^(e - 52) with m in [2^52, 2^53): x * 2 / pi is whole plus m * alpha, where alpha
  // is the fractional part of 2^(e - 52) * 2 / pi.
  for (int e = 0; e <= 1023; ++e) {
    Big alpha(e + FRACTION_BITS);
    mpfr_mul_2si(*alpha, *twoOverPi, e - 52, MPFR_RNDN);
    mpfr_frac(*alpha, *alpha, MPFR_RNDN);
    const std::vector<std::uint64_t> closest = closestMantissas(*alpha, 2);
    // The closest, with its negative, and the second closest.
    const double x = std::ldexp(static_cast<double>(closest[0]), e - 52);
    set.arguments.push_back(x);
    set.arguments.push_back(-x);
    set.arguments.push_back(std::ldexp(static_cast<double>(closest[1]), e - 52));
  }
  return set;
}

ArgumentSet nearRoundingMidpoints() {
  ArgumentSet set{"near rounding midpoints", {}};
  constexpr mpfr_prec_t precision = 400;
  Big target(precision);
  Big x(precision);
  Big gap(precision);
  // Small x: sin(x) = x - g(x) with g(x) = x - sin(x), about x^3 / 6, growing by only about
  // x^2 / 2 ulp from one double to the next. Where g(x) crosses (j + 1/2) ulp(x), sin(x) crosses
  // the midpoint between x - j ulp and x - (j + 1) ulp; the double nearest to the crossing leaves
  // sin(x) within x^2 / 4 ulp of that midpoint: 2^-51 ulp near 2^-26, 2^-17 near 2^-9.
  for (int k = -26; k <= -9; ++k) {
    const double ulp = std::ldexp(1.0, k - 52);
    const auto gapAt = [&](double at) {
      mpfr_set_d(*gap, at, MPFR_RNDN);
      mpfr_sin(*x, *gap, MPFR_RNDN);
      mpfr_sub(*gap, *gap, *x, MPFR_RNDN);
      return mpfr_get_d(*gap, MPFR_RNDN) / ulp;
    };
    const auto first = static_cast<std::int64_t>(std::ceil(gapAt(std::ldexp(1.0, k)) - 0.5));
    const auto last = static_cast<std::int64_t>(std::floor(gapAt(std::ldexp(1.0, k + 1)) - 0.5));
    std::vector<std::int64_t> crossings = {first, first + 1, (first + last) / 2, last - 1, last};
    crossings.erase(std::remove_if(crossings.begin(), crossings.end(),
                                   [&](std::int64_t j) { return j < first || j > last; }),
                    crossings.end());
    crossings.erase(std::unique(crossings.begin(), crossings.end()), crossings.end());
    for (const std::int64_t j : crossings) {
      setWord(*target, j);
      mpfr_add_d(*target, *target, 0.5, MPFR_RNDN);
      mpfr_mul_2si(*target, *target, k - 52, MPFR_RNDN);
      solveCubicGap(*x, *target, precision);
      const double hard = hardestNear(*x);
      set.arguments.push_back(hard);
      set.arguments.push_back(-hard);
    }
  }
  // Near pi/2: sin(pi/2 + d) = cos(d), about 1 - d^2 / 2, moving by about d ulp(x) from one double
  // to the next. Where it crosses 1 - (j + 1/2) 2^-53, the midpoint below 1 - j 2^-53, the nearest
  // double on either side of pi/2 leaves it within about 2^-25 of the spacing below 1.
  Big halfPi(precision);
  mpfr_const_pi(*halfPi, MPFR_RNDN);
  mpfr_div_2ui(*halfPi, *halfPi, 1, MPFR_RNDN);
  for (int j = 0; j < 8; ++j) {
    mpfr_set_si(*target, 2 * j + 1, MPFR_RNDN);
    mpfr_mul_2si(*target, *target, -54, MPFR_RNDN);
    mpfr_ui_sub(*target, 1, *target, MPFR_RNDN);
    mpfr_acos(*gap, *target, MPFR_RNDN);
    for (const int side : {-1, 1}) {
      if (side < 0) {
        mpfr_sub(*x, *halfPi, *gap, MPFR_RNDN);
      } else {
        mpfr_add(*x, *halfPi, *gap, MPFR_RNDN);
      }
      set.arguments.push_back(hardestNear(*x));
    }
  }
  return set;
}

ArgumentSet randomInEveryBinade() {
  ArgumentSet set{"random in every binade", {}};
  std::mt19937_64 random(14);
  // Subnormal binades: the leading bit at 2^-1074 to 2^-1023, as the bit pattern's bit b.
  for (int b = 0; b < 52; ++b) {
    for (const std::uint64_t sign : {0ull, 1ull << 63}) {
      const std::uint64_t lead = 1ull << b;
      set.arguments.push_back(doubleOf(sign | lead | (random() & (lead - 1))));
    }
  }
  for (std::uint64_t biased = 1; biased <= 2046; ++biased) {
    for (const std::uint64_t sign : {0ull, 1ull << 63}) {
      set.arguments.push_back(doubleOf(sign | (biased << 52) | (random() & ((1ull << 52) - 1))));
    }
  }
  return set;
}

ArgumentSet specialValues() {
  using limits = std::numeric_limits<double>;
  return {"special values",
          {0.0, -0.0, limits::denorm_min(), -limits::denorm_min(),
           limits::min() - limits::denorm_min(), limits::min(), -limits::min(), 1.0e-300, 1.0, -1.0,
           3.141592653589793, limits::max(), -limits::max(), limits::infinity(),
           -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN()}};
}

std::vector<ArgumentSet> sineArgumentSets() {
  return {formulaArguments(), nearMultiplesOfHalfPi(), nearRoundingMidpoints(),
          randomInEveryBinade(), specialValues()};
}
