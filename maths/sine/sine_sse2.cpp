// The sine on SSE2, two lanes: the block function every x86 processor runs, and the scalar sine.
#include <emmintrin.h>

#include <cstdint>

#include "maths/sine/detail/sine_block_functions.h"
#include "maths/sine/detail/sine_kernel.h"
#include "maths/sine/sine.h"

namespace {
struct Sse2 {
  using Vector = __m128d;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 2;
  static constexpr bool FUSED = false;
  static int signs(Mask m) { return _mm_movemask_pd(__builtin_bit_cast(__m128d, m)); }
  static bool any(Mask m) { return signs(m) != 0; }
  static bool all(Mask m) { return signs(m) == 3; }
  // Lanes whose bits lie below LIMIT, for bits and LIMIT non-negative and LIMIT's low half zero:
  // SSE2 compares 32-bit integers alone, so the upper halves, each copied over its lane.
  template <std::int64_t LIMIT>
  static Mask upperBelow(Mask bits) {
    const __m128i upper = _mm_set1_epi32(static_cast<int>(LIMIT >> 32));
    const __m128i below = _mm_cmpgt_epi32(upper, __builtin_bit_cast(__m128i, bits));
    return __builtin_bit_cast(Mask, _mm_shuffle_epi32(below, _MM_SHUFFLE(3, 3, 1, 1)));
  }
  // Rows k[0..1] mod 256 of a table of four doubles, transposed into its four columns.
  static void tableRows(const double (*table)[4], const Mask& k, Vector (&column)[4]) {
    const double* row0 = table[static_cast<std::uint8_t>(k[0])];
    const double* row1 = table[static_cast<std::uint8_t>(k[1])];
    const Vector r0ab = _mm_load_pd(row0);
    const Vector r0cd = _mm_load_pd(row0 + 2);
    const Vector r1ab = _mm_load_pd(row1);
    const Vector r1cd = _mm_load_pd(row1 + 2);
    column[0] = _mm_unpacklo_pd(r0ab, r1ab);
    column[1] = _mm_unpackhi_pd(r0ab, r1ab);
    column[2] = _mm_unpacklo_pd(r0cd, r1cd);
    column[3] = _mm_unpackhi_pd(r0cd, r1cd);
  }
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
