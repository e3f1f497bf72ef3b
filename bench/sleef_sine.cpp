// One width's SLEEF sine loops, compiled once per instruction set (bench/CMakeLists.txt): sleef.h
// declares each width's entries only where the compiler targets its set.
#include <sleef.h>

#include <cstring>

#include "bench/sleef_sine.h"

namespace {

// f over whole vectors, and over the tail through a vector padded with zeros.
template <typename V, auto F>
void sleefBlock(const double* in, double* out, std::size_t count) {
  constexpr std::size_t LANES = sizeof(V) / sizeof(double);
  std::size_t i = 0;
  for (; count - i >= LANES; i += LANES) {
    V x;
    std::memcpy(&x, in + i, sizeof x);
    const V y = F(x);
    std::memcpy(out + i, &y, sizeof y);
  }
  if (i < count) {
    double xs[LANES] = {};
    std::memcpy(xs, in + i, sizeof(double) * (count - i));
    V x;
    std::memcpy(&x, xs, sizeof x);
    const V y = F(x);
    std::memcpy(out + i, &y, sizeof(double) * (count - i));
  }
}

}  // namespace

#if defined(__AVX512F__)
void sleefSineU10Avx512(const double* in, double* out, std::size_t count) {
  sleefBlock<__m512d, Sleef_sind8_u10avx512f>(in, out, count);
}
void sleefSineU35Avx512(const double* in, double* out, std::size_t count) {
  sleefBlock<__m512d, Sleef_sind8_u35avx512f>(in, out, count);
}
#elif defined(__AVX2__) && defined(__FMA__)
void sleefSineU10Avx2(const double* in, double* out, std::size_t count) {
  sleefBlock<__m256d, Sleef_sind4_u10avx2>(in, out, count);
}
void sleefSineU35Avx2(const double* in, double* out, std::size_t count) {
  sleefBlock<__m256d, Sleef_sind4_u35avx2>(in, out, count);
}
#elif defined(__AVX__)
void sleefSineU10Avx(const double* in, double* out, std::size_t count) {
  sleefBlock<__m256d, Sleef_sind4_u10avx>(in, out, count);
}
void sleefSineU35Avx(const double* in, double* out, std::size_t count) {
  sleefBlock<__m256d, Sleef_sind4_u35avx>(in, out, count);
}
#else
void sleefSineU10Sse2(const double* in, double* out, std::size_t count) {
  sleefBlock<__m128d, Sleef_sind2_u10sse2>(in, out, count);
}
void sleefSineU35Sse2(const double* in, double* out, std::size_t count) {
  sleefBlock<__m128d, Sleef_sind2_u35sse2>(in, out, count);
}
#endif
