// Integer elements from a chunk of computed values, several lanes at once, for the frame's
// variants: exactly what convertSample (dsp/conversion.h) gives element by element.
//
// Compiled as the scalar conversion, the clamps vectorize as selections whose masks, computed in
// the double lanes, must be narrowed to the integer lanes, which costs more than the conversion
// itself. Here the clamps stay in the double lanes: NaN lanes are cleared to +0.0 (an and with the
// ordered-compare mask), then maxpd(v, lowest) is v > lowest ? v : lowest and minpd(v, highest) is
// v < highest ? v : highest, which are the scalar clamps (the bounds are not zero, so the sign of a
// zero never matters), and each clamped value lies within the type, so the truncating conversion
// gives what the scalar one does. Four lanes with AVX (the AVX2 and AVX-512 variants), two with
// SSE2; without SSE2 (other processors) the scalar conversion runs.
#pragma once

#include <cstdint>

#include "dsp/conversion.h"
#include "dsp/sample_formats.h"

#if defined(__SSE2__)
#define QUORVANEL_CONVERSION_LANES 1
#include <immintrin.h>
#endif

// Internal linkage, as the conversions themselves: one copy per translation unit.
namespace {

// Whether convertChunk converts several lanes at once in this translation unit; where it does not,
// the frame converts each element as it computes it.
#if defined(QUORVANEL_CONVERSION_LANES)
constexpr bool CONVERTS_IN_LANES = true;
#else
constexpr bool CONVERTS_IN_LANES = false;
#endif

// The saturation bounds of the integer type (dsp/sample_formats.h).
template <typename Integer>
constexpr double LOWEST_OF = sampleFormatOf<Integer>().lowest;
template <typename Integer>
constexpr double HIGHEST_OF = sampleFormatOf<Integer>().highest;

#if defined(QUORVANEL_CONVERSION_LANES)
#if defined(__AVX__)
// Four values as 32-bit integers, clamped to [lowest, highest], NaN as 0.
template <typename Integer>
__m128i truncateFour(const double* values) {
  const __m256d v = _mm256_loadu_pd(values);
  const __m256d number = _mm256_and_pd(v, _mm256_cmp_pd(v, v, _CMP_ORD_Q));
  const __m256d clamped = _mm256_min_pd(_mm256_max_pd(number, _mm256_set1_pd(LOWEST_OF<Integer>)),
                                        _mm256_set1_pd(HIGHEST_OF<Integer>));
  return _mm256_cvttpd_epi32(clamped);
}
#else
// Two values each, as the low and the high half of four 32-bit integers.
template <typename Integer>
__m128i truncateTwo(const double* values) {
  const __m128d v = _mm_loadu_pd(values);
  const __m128d number = _mm_and_pd(v, _mm_cmpord_pd(v, v));
  const __m128d clamped = _mm_min_pd(_mm_max_pd(number, _mm_set1_pd(LOWEST_OF<Integer>)),
                                     _mm_set1_pd(HIGHEST_OF<Integer>));
  return _mm_cvttpd_epi32(clamped);
}

template <typename Integer>
__m128i truncateFour(const double* values) {
  return _mm_unpacklo_epi64(truncateTwo<Integer>(values), truncateTwo<Integer>(values + 2));
}
#endif
#endif

// Writes count elements of out, each convertSample<Integer>(values[i]).
template <typename Integer>
void convertChunk(Integer* out, const double* values, std::uint32_t count) {
  std::uint32_t i = 0;
#if defined(QUORVANEL_CONVERSION_LANES)
  if constexpr (sizeof(Integer) == sizeof(std::int32_t)) {
    for (; count - i >= 4; i += 4) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), truncateFour<Integer>(values + i));
    }
  } else {
    // Every lane lies within 16 bits already, so the saturating pack changes none.
    for (; count - i >= 8; i += 8) {
      const __m128i low = truncateFour<Integer>(values + i);
      const __m128i high = truncateFour<Integer>(values + i + 4);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(low, high));
    }
  }
#endif
  for (; i < count; ++i) {
    out[i] = convertSample<Integer>(values[i]);
  }
}

}  // namespace
