// A double's sign, exponent and significand, read from its bits in the two forms the exact paths
// take: a whole significand, as the bits hold it (the sine's reduction, the cent power's series),
// or a significand normalized into [2^52, 2^53), with a subnormal scaled into the normal range
// first (the logarithm's paths). Exact for every finite double; no rounding but the exact scaling.
#pragma once

#include <bit>
#include <cstdint>

namespace decoded_double {

inline constexpr int FRACTION_BITS = 52;
inline constexpr int EXPONENT_BIAS = 1023;
inline constexpr std::uint64_t IMPLICIT_BIT = std::uint64_t{1} << FRACTION_BITS;
inline constexpr std::uint64_t FRACTION_MASK = IMPLICIT_BIT - 1;
// |x|'s bits are x's without the sign; they order the magnitudes, infinity's above every finite
// one's and a NaN's above infinity's.
inline constexpr std::uint64_t MAGNITUDE_MASK = 0x7FFFFFFFFFFFFFFFu;
inline constexpr std::uint64_t INFINITY_BITS = 0x7FF0000000000000u;

struct Decoded {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// |x| = significand x 2^exponent exactly, with the significand a whole number below 2^53: the
// stored fraction and the implicit bit for a normal x; the fraction alone, with the exponent of the
// smallest normal binade (-1074), for a subnormal x or zero (whose significand is 0).
inline Decoded wholeSignificand(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> FRACTION_BITS) & 0x7FFu);
  return {(bits >> 63) != 0, (biased != 0 ? biased : 1) - EXPONENT_BIAS - FRACTION_BITS,
          (bits & FRACTION_MASK) | (biased != 0 ? IMPLICIT_BIT : 0)};
}

// |x| = significand x 2^(exponent - 52) exactly, with the significand in [2^52, 2^53), so that
// significand x 2^-52 is in [1, 2) and exponent is the binade's: a subnormal x is multiplied by
// 2^64 first (exactly, into the normal range) and its exponent lowered by 64. For a nonzero x.
inline Decoded normalizedSignificand(double x) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int biased = static_cast<int>((bits >> FRACTION_BITS) & 0x7FFu);
  int scaling = 0;
  if (biased == 0) {
    bits = std::bit_cast<std::uint64_t>(x * 0x1p64);
    biased = static_cast<int>((bits >> FRACTION_BITS) & 0x7FFu);
    scaling = 64;
  }
  return {(bits >> 63) != 0, biased - EXPONENT_BIAS - scaling,
          (bits & FRACTION_MASK) | IMPLICIT_BIT};
}

}  // namespace decoded_double
