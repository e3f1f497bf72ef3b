// The sine on SSE2, two lanes: the block function every x86 processor runs, and the scalar sine.
#include <emmintrin.h>

#include "dsp/sine.h"
#include "dsp/sine_block_functions.h"
#include "dsp/sine_kernel.h"

namespace {
struct Sse2 {
  using Vector = __m128d;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 2;
  static constexpr bool FUSED = false;
  static int signs(Mask m) { return _mm_movemask_pd(__builtin_bit_cast(__m128d, m)); }
  static bool any(Mask m) { return signs(m) != 0; }
  static bool all(Mask m) { return signs(m) == 3; }
};
}  // namespace

void sineBlockSse2(const double* in, double* out, std::size_t count) {
  SineKernel<Sse2>::block(in, out, count);
}

double sine(double x) {
  double y;
  SineKernel<Sse2>::evaluateInto(&x, &y, 1);
  return y;
}
