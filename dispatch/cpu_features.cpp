#include "dispatch/cpu_features.h"

#include <cpuid.h>

#include <cstdint>

namespace {

// The register state that the operating system enables in XCR0.
std::uint64_t enabledStates() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace

CpuFeatures cpuFeatures() {
  CpuFeatures f;
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) {
    return f;
  }
  f.sse41 = (c & bit_SSE4_1) != 0;
  const bool osSaves = (c & bit_OSXSAVE) != 0;
  const bool avx = (c & bit_AVX) != 0;
  const bool fma = (c & bit_FMA) != 0;
  if (!osSaves || !avx) {
    return f;
  }
  const std::uint64_t states = enabledStates();
  constexpr std::uint64_t SSE_AND_AVX_STATE = 0x6;  // XMM, YMM
  constexpr std::uint64_t AVX512_STATE = 0xE6;      // and opmask, ZMM upper halves, ZMM16-31
  if ((states & SSE_AND_AVX_STATE) != SSE_AND_AVX_STATE ||
      __get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) {
    return f;
  }
  f.avx2 = (b & bit_AVX2) != 0;
  f.fma = f.avx2 && fma;
  if ((states & AVX512_STATE) == AVX512_STATE) {
    f.avx512f = (b & bit_AVX512F) != 0;
    f.avx512dq = (b & bit_AVX512DQ) != 0;
    f.avx512vl = (b & bit_AVX512VL) != 0;
    f.avx512bw = (b & bit_AVX512BW) != 0;
  }
  return f;
}
