#include "tests/support/oracle/exact_arithmetic.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

namespace exact {

namespace {

// An unsigned 128-bit integer of two 64-bit halves, so that the 32-bit build has it too.
struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

Wide wide(std::uint64_t v) {
  return {0, v};
}

bool isZero(Wide v) {
  return v.high == 0 && v.low == 0;
}

int compare(Wide a, Wide b) {
  if (a.high != b.high) {
    return a.high < b.high ? -1 : 1;
  }
  if (a.low != b.low) {
    return a.low < b.low ? -1 : 1;
  }
  return 0;
}

Wide add(Wide a, Wide b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

// a - b for a >= b.
Wide subtract(Wide a, Wide b) {
  return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

// v x 2^n for 0 <= n < 128; the caller knows that no bit is lost.
Wide shiftLeft(Wide v, int n) {
  if (n == 0) {
    return v;
  }
  if (n >= 64) {
    return {v.low << (n - 64), 0};
  }
  return {(v.high << n) | (v.low >> (64 - n)), v.low << n};
}

// floor(v / 2^n) for n >= 0.
Wide shiftRight(Wide v, int n) {
  if (n == 0) {
    return v;
  }
  if (n >= 128) {
    return {};
  }
  if (n >= 64) {
    return {0, v.high >> (n - 64)};
  }
  return {v.high >> n, (v.low >> n) | (v.high << (64 - n))};
}

// v mod 2^n for n >= 0.
Wide lowBits(Wide v, int n) {
  if (n >= 128) {
    return v;
  }
  if (n >= 64) {
    const int upper = n - 64;
    return {upper == 0 ? 0 : v.high & ((std::uint64_t{1} << upper) - 1), v.low};
  }
  return {0, n == 0 ? 0 : v.low & ((std::uint64_t{1} << n) - 1)};
}

bool bitAt(Wide v, int n) {
  if (n >= 128) {
    return false;
  }
  return n >= 64 ? ((v.high >> (n - 64)) & 1u) != 0 : ((v.low >> n) & 1u) != 0;
}

int bitLength(Wide v) {
  if (v.high != 0) {
    return 128 - std::countl_zero(v.high);
  }
  return 64 - std::countl_zero(v.low);
}

// a x b in full, from 32-bit halves.
Wide multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// (a x 2^64) / d and whether a remainder is left, for a < 2d and d < 2^53: long division in
// base 256, each step's partial remainder below d x 256 < 2^61.
Wide divideShifted(std::uint64_t a, std::uint64_t d, bool& remainder) {
  Wide q = wide(a / d);
  std::uint64_t r = a % d;
  for (int step = 0; step < 8; ++step) {
    r <<= 8;
    q = add(shiftLeft(q, 8), wide(r / d));
    r %= d;
  }
  remainder = r != 0;
  return q;
}

// A binary interchange format: precision in bits, the exponent of the last place of its
// subnormals, and its largest exponent (also the bias).
struct Format {
  int precision;
  int lowestPlace;
  int highestExponent;
};

constexpr Format DOUBLE{53, -1074, 1023};
constexpr Format FLOAT{24, -149, 127};

std::uint64_t signBit(const Format& format) {
  // 11 exponent bits for double, 8 for float.
  const int exponentBits = format.precision == 53 ? 11 : 8;
  return std::uint64_t{1} << (format.precision - 1 + exponentBits);
}

std::uint64_t infinityBits(const Format& format, bool negative) {
  const std::uint64_t exponentField = static_cast<std::uint64_t>(2 * format.highestExponent + 1);
  return (negative ? signBit(format) : 0) | (exponentField << (format.precision - 1));
}

// The bits of (w + s) x 2^exponent rounded to the format, to nearest with ties to even, where s
// is 0 when `inexact` is false and otherwise some value strictly between 0 and 1. An inexact w
// has at least two bits more than the format's precision.
std::uint64_t round(const Format& format, bool negative, Wide w, int exponent, bool inexact) {
  const std::uint64_t sign = negative ? signBit(format) : 0;
  if (isZero(w)) {
    if (inexact) {
      std::abort();
    }
    return sign;
  }
  const int length = bitLength(w);
  const int place = std::max(exponent + length - format.precision, format.lowestPlace);
  const int shift = place - exponent;
  std::uint64_t m = 0;
  if (shift > 0) {
    m = shiftRight(w, shift).low;
    const bool half = bitAt(w, shift - 1);
    const bool rest = inexact || !isZero(lowBits(w, shift - 1));
    if (half && (rest || (m & 1u) != 0)) {
      ++m;
    }
  } else {
    if (inexact) {
      std::abort();
    }
    m = shiftLeft(w, -shift).low;
  }
  int last = place;
  const std::uint64_t leading = std::uint64_t{1} << (format.precision - 1);
  if (m == leading << 1) {
    m = leading;
    ++last;
  }
  if (m == 0) {
    return sign;
  }
  if (m < leading) {
    return sign | m;  // subnormal: the exponent field is 0
  }
  const int unbiased = last + format.precision - 1;
  if (unbiased > format.highestExponent) {
    return infinityBits(format, negative);
  }
  const auto field = static_cast<std::uint64_t>(unbiased + format.highestExponent);
  return sign | (field << (format.precision - 1)) | (m - leading);
}

constexpr std::uint64_t QUIET_NAN = 0x7FF8000000000000u;

enum class Kind { zero, finite, infinite, notANumber };

// A double as sign and magnitude, a finite one as significand x 2^exponent with the significand
// in [2^52, 2^53), subnormals included.
struct Decoded {
  Kind kind;
  bool negative;
  std::uint64_t significand;
  int exponent;
};

Decoded decode(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const auto field = static_cast<int>((bits >> 52) & 0x7FFu);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0x7FF) {
    return {fraction == 0 ? Kind::infinite : Kind::notANumber, negative, 0, 0};
  }
  if (field == 0) {
    if (fraction == 0) {
      return {Kind::zero, negative, 0, 0};
    }
    int exponent = -1074;
    while (fraction < (std::uint64_t{1} << 52)) {
      fraction <<= 1;
      --exponent;
    }
    return {Kind::finite, negative, fraction, exponent};
  }
  return {Kind::finite, negative, fraction | (std::uint64_t{1} << 52), field - 1075};
}

double fromBits(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

double rounded(bool negative, Wide w, int exponent, bool inexact) {
  return fromBits(round(DOUBLE, negative, w, exponent, inexact));
}

double signedZero(bool negative) {
  return fromBits(negative ? std::uint64_t{1} << 63 : 0);
}

double infinity(bool negative) {
  return fromBits(infinityBits(DOUBLE, negative));
}

// With exponents this far apart the two significands, aligned, still fit in 128 bits exactly.
constexpr int EXACT_ALIGNMENT = 74;
// Beyond it the smaller operand lies below half a unit of the larger one's significand widened by
// these bits, and only says that the sum is not exact.
constexpr int WIDENING = 21;

}  // namespace

double sum(double a, double b) {
  Decoded x = decode(a);
  Decoded y = decode(b);
  if (x.kind == Kind::notANumber || y.kind == Kind::notANumber) {
    return fromBits(QUIET_NAN);
  }
  if (x.kind == Kind::infinite || y.kind == Kind::infinite) {
    if (x.kind == Kind::infinite && y.kind == Kind::infinite && x.negative != y.negative) {
      return fromBits(QUIET_NAN);
    }
    return x.kind == Kind::infinite ? a : b;
  }
  if (x.kind == Kind::zero && y.kind == Kind::zero) {
    return signedZero(x.negative && y.negative);
  }
  if (x.kind == Kind::zero) {
    return b;
  }
  if (y.kind == Kind::zero) {
    return a;
  }
  if (x.exponent < y.exponent) {
    std::swap(x, y);
  }
  const int apart = x.exponent - y.exponent;
  if (apart <= EXACT_ALIGNMENT) {
    const Wide larger = shiftLeft(wide(x.significand), apart);
    const Wide smaller = wide(y.significand);
    if (x.negative == y.negative) {
      return rounded(x.negative, add(larger, smaller), y.exponent, false);
    }
    const int order = compare(larger, smaller);
    if (order == 0) {
      return signedZero(false);
    }
    return order > 0 ? rounded(x.negative, subtract(larger, smaller), y.exponent, false)
                     : rounded(y.negative, subtract(smaller, larger), y.exponent, false);
  }
  const Wide larger = shiftLeft(wide(x.significand), WIDENING);
  const Wide w = x.negative == y.negative ? larger : subtract(larger, wide(1));
  return rounded(x.negative, w, x.exponent - WIDENING, true);
}

double difference(double a, double b) {
  return sum(a, fromBits(std::bit_cast<std::uint64_t>(b) ^ (std::uint64_t{1} << 63)));
}

double product(double a, double b) {
  const Decoded x = decode(a);
  const Decoded y = decode(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::notANumber || y.kind == Kind::notANumber) {
    return fromBits(QUIET_NAN);
  }
  if (x.kind == Kind::infinite || y.kind == Kind::infinite) {
    if (x.kind == Kind::zero || y.kind == Kind::zero) {
      return fromBits(QUIET_NAN);
    }
    return infinity(negative);
  }
  if (x.kind == Kind::zero || y.kind == Kind::zero) {
    return signedZero(negative);
  }
  return rounded(negative, multiply(x.significand, y.significand), x.exponent + y.exponent, false);
}

double quotient(double a, double b) {
  const Decoded x = decode(a);
  const Decoded y = decode(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::notANumber || y.kind == Kind::notANumber) {
    return fromBits(QUIET_NAN);
  }
  if (x.kind == Kind::infinite) {
    return y.kind == Kind::infinite ? fromBits(QUIET_NAN) : infinity(negative);
  }
  if (y.kind == Kind::infinite) {
    return signedZero(negative);
  }
  if (y.kind == Kind::zero) {
    return x.kind == Kind::zero ? fromBits(QUIET_NAN) : infinity(negative);
  }
  if (x.kind == Kind::zero) {
    return signedZero(negative);
  }
  // (x x 2^64) / y has 64 or 65 bits; the remainder says whether it is exact.
  bool remainder = false;
  const Wide q = divideShifted(x.significand, y.significand, remainder);
  return rounded(negative, q, x.exponent - y.exponent - 64, remainder);
}

double floorOf(double x) {
  const Decoded d = decode(x);
  if (d.kind != Kind::finite || d.exponent >= 0) {
    return d.kind == Kind::notANumber ? fromBits(QUIET_NAN) : x;
  }
  const int fractionBits = -d.exponent;
  const std::uint64_t whole = fractionBits >= 64 ? 0 : d.significand >> fractionBits;
  const bool fraction = !isZero(lowBits(wide(d.significand), fractionBits));
  if (!d.negative) {
    return rounded(false, wide(whole), 0, false);
  }
  return rounded(true, wide(whole + (fraction ? 1u : 0u)), 0, false);
}

double magnitude(double x) {
  return fromBits(std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63));
}

bool atLeast(double a, double b) {
  const Decoded x = decode(a);
  const Decoded y = decode(b);
  if (x.kind == Kind::notANumber || y.kind == Kind::notANumber) {
    return false;
  }
  // Compare a - b with zero; the difference of two equal infinities has no sign, but they are
  // equal.
  if (x.kind == Kind::infinite && y.kind == Kind::infinite && x.negative == y.negative) {
    return true;
  }
  const Decoded d = decode(difference(a, b));
  return d.kind == Kind::zero || !d.negative;
}

float nearestFloat(double x) {
  const Decoded d = decode(x);
  switch (d.kind) {
    case Kind::notANumber:
      return std::bit_cast<float>(std::uint32_t{0x7FC00000u});
    case Kind::infinite:
      return std::bit_cast<float>(static_cast<std::uint32_t>(infinityBits(FLOAT, d.negative)));
    case Kind::zero:
      return std::bit_cast<float>(d.negative ? std::uint32_t{0x80000000u} : 0u);
    case Kind::finite:
      break;
  }
  const std::uint64_t bits = round(FLOAT, d.negative, wide(d.significand), d.exponent, false);
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

namespace {

// The magnitude of x truncated toward zero, as far as it matters for a 32-bit integer: anything
// of 2^32 or more comes back as 2^32.
std::int64_t truncatedMagnitude(const Decoded& d) {
  constexpr std::int64_t beyond = std::int64_t{1} << 32;
  if (d.kind == Kind::infinite) {
    return beyond;
  }
  if (d.kind != Kind::finite) {
    return 0;
  }
  if (d.exponent >= 0) {
    return beyond;  // at least 2^52
  }
  const int fractionBits = -d.exponent;
  const std::uint64_t whole = fractionBits >= 64 ? 0 : d.significand >> fractionBits;
  return whole >= static_cast<std::uint64_t>(beyond) ? beyond : static_cast<std::int64_t>(whole);
}

std::int64_t saturated(double x, std::int64_t lowest, std::int64_t highest) {
  const Decoded d = decode(x);
  if (d.kind == Kind::notANumber) {
    return 0;
  }
  const std::int64_t m = truncatedMagnitude(d);
  return d.negative ? std::max(-m, lowest) : std::min(m, highest);
}

}  // namespace

std::int32_t saturatedInt32(double x) {
  return static_cast<std::int32_t>(saturated(x, -2147483648LL, 2147483647LL));
}

std::int16_t saturatedInt16(double x) {
  return static_cast<std::int16_t>(saturated(x, -32768, 32767));
}

}  // namespace exact
