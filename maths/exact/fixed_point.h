// Unsigned fixed-point numbers of 256 bits after the point, for the slow paths of the module's
// correctly rounded functions: exact integer arithmetic, truncating where it drops bits, and the
// exact product of a double's whole significand (maths/exact/decoded_double.h) with a number of
// limbs, from which the sine's reduction and the pitch maths' series start.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace fixed_point {

// Fixed-point numbers of FRACTION_LIMBS 32-bit limbs, least significant first: the value of a[i]
// is a[i] x 2^(32 (i - FRACTION_LIMBS)), so a number lies in [0, 1).
inline constexpr int FRACTION_LIMBS = 8;
using Limb = std::uint32_t;
struct Fraction {
  Limb limb[FRACTION_LIMBS];
};

// The 32 bits of q (n limbs) from bit position pos upward; bits outside q read as 0.
inline Limb bitsAt(const Limb* q, int n, int pos) {
  const auto limbAt = [&](int i) -> std::uint64_t { return i >= 0 && i < n ? q[i] : 0u; };
  const int index = pos >= 0 ? pos / 32 : (pos - 31) / 32;
  const int shift = pos - index * 32;
  const std::uint64_t pair = limbAt(index) | (limbAt(index + 1) << 32);
  return static_cast<Limb>(pair >> shift);
}

// The fraction whose limbs are the first FRACTION_LIMBS of a table's (least significant first).
template <std::size_t N>
constexpr Fraction fractionOf(const Limb (&limbs)[N]) {
  static_assert(N >= static_cast<std::size_t>(FRACTION_LIMBS));
  Fraction fraction{};
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    fraction.limb[i] = limbs[i];
  }
  return fraction;
}

// a x b, truncated to the fraction (the limbs below 2^-256 dropped).
inline Fraction multiply(const Fraction& a, const Fraction& b) {
  Limb full[2 * FRACTION_LIMBS] = {};
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < FRACTION_LIMBS; ++j) {
      const std::uint64_t t =
          static_cast<std::uint64_t>(a.limb[i]) * b.limb[j] + full[i + j] + carry;
      full[i + j] = static_cast<Limb>(t);
      carry = t >> 32;
    }
    full[i + FRACTION_LIMBS] = static_cast<Limb>(carry);
  }
  Fraction product;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    product.limb[i] = full[i + FRACTION_LIMBS];
  }
  return product;
}

// a / d, truncated.
inline Fraction divide(const Fraction& a, Limb d) {
  Fraction quotient;
  std::uint64_t remainder = 0;
  for (int i = FRACTION_LIMBS - 1; i >= 0; --i) {
    const std::uint64_t t = (remainder << 32) | a.limb[i];
    quotient.limb[i] = static_cast<Limb>(t / d);
    remainder = t % d;
  }
  return quotient;
}

// 1 - a, for 0 < a < 1; for a = 0 the result wraps to 0, which no caller passes.
inline Fraction complement(const Fraction& a) {
  Fraction result;
  std::uint64_t borrow = 1;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    const std::uint64_t t = static_cast<std::uint64_t>(static_cast<Limb>(~a.limb[i])) + borrow;
    result.limb[i] = static_cast<Limb>(t);
    borrow = t >> 32;
  }
  return result;
}

inline Fraction subtract(const Fraction& a, const Fraction& b) {
  Fraction result;
  std::int64_t borrow = 0;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    const std::int64_t t = static_cast<std::int64_t>(a.limb[i]) - b.limb[i] - borrow;
    result.limb[i] = static_cast<Limb>(t);
    borrow = t < 0 ? 1 : 0;
  }
  return result;
}

inline bool isZero(const Fraction& a) {
  for (const Limb limb : a.limb) {
    if (limb != 0) {
      return false;
    }
  }
  return true;
}

// a + b, for a sum below 1.
inline Fraction add(const Fraction& a, const Fraction& b) {
  Fraction result;
  std::uint64_t carry = 0;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    const std::uint64_t t = static_cast<std::uint64_t>(a.limb[i]) + b.limb[i] + carry;
    result.limb[i] = static_cast<Limb>(t);
    carry = t >> 32;
  }
  return result;
}

// m x a exactly, for a whole m of two limbs and a whole a of N limbs: the N + 2 limbs of the
// product, least significant first.
template <std::size_t N>
inline void exactProduct(std::uint64_t m, const Limb (&a)[N], Limb (&product)[N + 2]) {
  constexpr int n = static_cast<int>(N);
  const Limb factor[2] = {static_cast<Limb>(m), static_cast<Limb>(m >> 32)};
  for (Limb& limb : product) {
    limb = 0;
  }
  for (int i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (int j = 0; j < n; ++j) {
      const std::uint64_t t = static_cast<std::uint64_t>(factor[i]) * a[j] + product[i + j] + carry;
      product[i + j] = static_cast<Limb>(t);
      carry = t >> 32;
    }
    product[i + n] = static_cast<Limb>(carry);
  }
}

// m x a x 2^exponent, truncated, for a product below 1: the exact product of the integer m with a,
// then the 256 bits after the point of it shifted by the exponent.
inline Fraction shiftedProduct(std::uint64_t m, const Fraction& a, int exponent) {
  constexpr int PRODUCT_LIMBS = FRACTION_LIMBS + 2;
  Limb product[PRODUCT_LIMBS];
  exactProduct(m, a.limb, product);
  Fraction result;
  for (int i = 0; i < FRACTION_LIMBS; ++i) {
    result.limb[i] = bitsAt(product, PRODUCT_LIMBS, 32 * i - exponent);
  }
  return result;
}

// numerator / denominator for 0 <= numerator < denominator < 2^62, truncated: long division, one
// bit at a time, the remainder staying below the denominator.
inline Fraction quotient(std::uint64_t numerator, std::uint64_t denominator) {
  Fraction result{};
  std::uint64_t remainder = numerator;
  for (int bit = 32 * FRACTION_LIMBS - 1; bit >= 0; --bit) {
    remainder <<= 1;
    if (remainder >= denominator) {
      remainder -= denominator;
      result.limb[bit / 32] |= Limb{1} << (bit % 32);
    }
  }
  return result;
}

// The double nearest to a (0 < a < 1), ties to even.
inline double roundToDouble(const Fraction& a) {
  int top = FRACTION_LIMBS - 1;
  while (a.limb[top] == 0) {
    --top;
  }
  const int lead = 31 - std::countl_zero(a.limb[top]);
  const int leadPosition = 32 * top + lead;  // a's leading bit has the value 2^(leadPosition-256)
  // 64 bits from the leading one down; below them the sticky rest.
  std::uint64_t bits = 0;
  for (int k = 0; k < 2; ++k) {
    bits = (bits << 32) | bitsAt(a.limb, FRACTION_LIMBS, leadPosition - 63 + 32 * (1 - k));
  }
  bool sticky = false;
  for (int pos = leadPosition - 64; pos >= 0; pos -= 32) {
    const int low = pos - 31 > 0 ? pos - 31 : 0;
    const Limb chunk = bitsAt(a.limb, FRACTION_LIMBS, low);
    const int width = pos - low + 1;
    sticky = sticky || (width == 32 ? chunk : (chunk & ((Limb{1} << width) - 1))) != 0;
  }
  std::uint64_t mantissa = bits >> 11;  // 53 bits
  const std::uint64_t rest = bits & 0x7FFu;
  const bool roundUp = rest > 0x400u || (rest == 0x400u && (sticky || (mantissa & 1u) != 0));
  int exponent = leadPosition - FRACTION_LIMBS * 32;  // a in [2^exponent, 2^(exponent+1))
  if (roundUp) {
    ++mantissa;
    if (mantissa == (std::uint64_t{1} << 53)) {
      mantissa >>= 1;
      ++exponent;
    }
  }
  const std::uint64_t biased = static_cast<std::uint64_t>(exponent + 1023);
  return std::bit_cast<double>((biased << 52) | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

}  // namespace fixed_point
