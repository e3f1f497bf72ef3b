// The sine on AVX2 without fused multiply-add, four lanes (compiled with -mavx2).
#include <immintrin.h>

#include "dsp/sine_block_functions.h"
#include "dsp/sine_kernel.h"

namespace {
struct Avx2 {
  using Vector = __m256d;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 4;
  static constexpr bool FUSED = false;
  static int signs(Mask m) { return _mm256_movemask_pd(__builtin_bit_cast(__m256d, m)); }
  static bool any(Mask m) { return signs(m) != 0; }
  static bool all(Mask m) { return signs(m) == 15; }
};
}  // namespace

void sineBlockAvx2(const double* in, double* out, std::size_t count) {
  SineKernel<Avx2>::block(in, out, count);
}
