// The sine on AVX-512, eight lanes with fused multiply-add (compiled with -mavx512f -mavx512dq;
// 64-bit builds only).
#include <immintrin.h>

#include <cstdint>

#include "maths/sine/detail/sine_block_functions.h"
#include "maths/sine/detail/sine_kernel.h"

namespace {
struct Avx512 {
  using Vector = __m512d;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 8;
  static constexpr bool FUSED = true;
  static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c) { return _mm512_fmadd_pd(a, b, c); }
  static unsigned signs(Mask m) {
    const __m512i bits = __builtin_bit_cast(__m512i, m);
    return _mm512_test_epi64_mask(bits, bits);
  }
  static bool any(Mask m) { return signs(m) != 0; }
  static bool all(Mask m) { return signs(m) == 0xFF; }
  // Rows k[0..7] mod 256 of a table of four doubles {a, b, c, d}, transposed into its four columns:
  // each row one 256-bit load, two rows to a register, then the columns by unpacks within 128-bit
  // lanes and one two-source permute (vpermt2pd) each: twelve shuffles for the eight rows, where
  // building each column lane by lane takes an insert per element. The shuffles are the
  // compiler's own: the intrinsics' undefined pass-through operands trip its uninitialised-value
  // warning.
  static void tableRows(const double (*table)[4], const Mask& k, Vector (&column)[4]) {
    const auto pair = [&](int i) {
      const __m256d low = _mm256_load_pd(table[static_cast<std::uint8_t>(k[i])]);
      const __m256d high = _mm256_load_pd(table[static_cast<std::uint8_t>(k[i + 1])]);
      return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
    };
    const Vector r01 = pair(0);  // a0 b0 c0 d0 a1 b1 c1 d1
    const Vector r23 = pair(2);
    const Vector r45 = pair(4);
    const Vector r67 = pair(6);
    // a0 a2 c0 c2 a1 a3 c1 c3 and b0 b2 d0 d2 b1 b3 d1 d3, and the same of rows 4 to 7.
    const Vector ac03 = __builtin_shufflevector(r01, r23, 0, 8, 2, 10, 4, 12, 6, 14);
    const Vector bd03 = __builtin_shufflevector(r01, r23, 1, 9, 3, 11, 5, 13, 7, 15);
    const Vector ac47 = __builtin_shufflevector(r45, r67, 0, 8, 2, 10, 4, 12, 6, 14);
    const Vector bd47 = __builtin_shufflevector(r45, r67, 1, 9, 3, 11, 5, 13, 7, 15);
    // Lanes 0 4 1 5 of ac03 hold a of rows 0 1 2 3, lanes 2 6 3 7 their c; ac47 likewise for rows
    // 4 to 7 (8 and up in the second source), and bd03 and bd47 for b and d.
    column[0] = __builtin_shufflevector(ac03, ac47, 0, 4, 1, 5, 8, 12, 9, 13);
    column[1] = __builtin_shufflevector(bd03, bd47, 0, 4, 1, 5, 8, 12, 9, 13);
    column[2] = __builtin_shufflevector(ac03, ac47, 2, 6, 3, 7, 10, 14, 11, 15);
    column[3] = __builtin_shufflevector(bd03, bd47, 2, 6, 3, 7, 10, 14, 11, 15);
  }
};
}  // namespace

void sineBlockAvx512(const double* in, double* out, std::size_t count) {
  SineKernel<Avx512>::block(in, out, count);
}
