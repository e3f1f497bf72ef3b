// The sine on AVX2 with fused multiply-add, four lanes (compiled with -mavx2 -mfma): the exact
// products take two operations instead of Veltkamp's and Dekker's seventeen.
#include <immintrin.h>

#include "dsp/sine_block_functions.h"
#include "dsp/sine_kernel.h"

namespace {
struct Avx2Fma {
  using Vector = __m256d;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 4;
  static constexpr bool FUSED = true;
  static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c) { return _mm256_fmadd_pd(a, b, c); }
  static int signs(Mask m) { return _mm256_movemask_pd(__builtin_bit_cast(__m256d, m)); }
  static bool any(Mask m) { return signs(m) != 0; }
  static bool all(Mask m) { return signs(m) == 15; }
};
}  // namespace

void sineBlockAvx2Fma(const double* in, double* out, std::size_t count) {
  SineKernel<Avx2Fma>::block(in, out, count);
}
