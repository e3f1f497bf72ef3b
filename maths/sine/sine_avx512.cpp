// The sine on AVX-512, eight lanes with fused multiply-add (compiled with -mavx512f -mavx512dq;
// 64-bit builds only).
#include <immintrin.h>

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
};
}  // namespace

void sineBlockAvx512(const double* in, double* out, std::size_t count) {
  SineKernel<Avx512>::block(in, out, count);
}
