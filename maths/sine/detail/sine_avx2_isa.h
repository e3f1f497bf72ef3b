// AVX2 for the sine's kernel, four lanes, with or without fused multiply-add: included by the two
// translation units compiled for it (-mavx2, and -mavx2 -mfma).
#pragma once

#include <immintrin.h>

#include <cstdint>

namespace {

template <bool Fused>
struct Avx2Isa {
  using Vector = __m256d;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 4;
  static constexpr bool FUSED = Fused;
  static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c) requires Fused {
    return _mm256_fmadd_pd(a, b, c);
  }
  static int signs(Mask m) { return _mm256_movemask_pd(__builtin_bit_cast(__m256d, m)); }
  static bool any(Mask m) { return signs(m) != 0; }
  static bool all(Mask m) { return signs(m) == 15; }
  // Rows k[0..3] mod 256 of a table of four doubles, transposed into its four columns.
  static void tableRows(const double (*table)[4], const Mask& k, Vector (&column)[4]) {
    const Vector r0 = _mm256_load_pd(table[static_cast<std::uint8_t>(k[0])]);
    const Vector r1 = _mm256_load_pd(table[static_cast<std::uint8_t>(k[1])]);
    const Vector r2 = _mm256_load_pd(table[static_cast<std::uint8_t>(k[2])]);
    const Vector r3 = _mm256_load_pd(table[static_cast<std::uint8_t>(k[3])]);
    const Vector low01 = _mm256_unpacklo_pd(r0, r1);   // a0 a1 | c0 c1
    const Vector high01 = _mm256_unpackhi_pd(r0, r1);  // b0 b1 | d0 d1
    const Vector low23 = _mm256_unpacklo_pd(r2, r3);
    const Vector high23 = _mm256_unpackhi_pd(r2, r3);
    column[0] = _mm256_permute2f128_pd(low01, low23, 0x20);
    column[1] = _mm256_permute2f128_pd(high01, high23, 0x20);
    column[2] = _mm256_permute2f128_pd(low01, low23, 0x31);
    column[3] = _mm256_permute2f128_pd(high01, high23, 0x31);
  }
};

}  // namespace
