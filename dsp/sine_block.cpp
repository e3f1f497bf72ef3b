// The choice of block function: what the processor has and what the operating system saves on a
// thread switch (XGETBV), read once per call of fastestSineBlock.
#include "dsp/sine_block.h"

#include <cpuid.h>

#include <cstdint>
#include <initializer_list>

#include "dsp/sine_block_functions.h"

namespace {

struct Features {
  bool avx2 = false;
  bool fma = false;
  bool avx512 = false;
};

// The register state that the operating system enables in XCR0.
std::uint64_t enabledStates() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

Features features() {
  Features f;
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) {
    return f;
  }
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
  f.avx512 =
      (b & bit_AVX512F) != 0 && (b & bit_AVX512DQ) != 0 && (states & AVX512_STATE) == AVX512_STATE;
  return f;
}

}  // namespace

SineBlock sineBlockFor(SineInstructionSet set) {
  const Features f = features();
  switch (set) {
    case SineInstructionSet::Sse2:
      return sineBlockSse2;
    case SineInstructionSet::Avx2:
      return f.avx2 ? sineBlockAvx2 : nullptr;
    case SineInstructionSet::Avx2Fma:
      return f.fma ? sineBlockAvx2Fma : nullptr;
    case SineInstructionSet::Avx512:
#if defined(__i386__)
      return nullptr;
#else
      return f.avx512 ? sineBlockAvx512 : nullptr;
#endif
  }
  return nullptr;
}

SineBlock fastestSineBlock() {
  for (const SineInstructionSet set :
       {SineInstructionSet::Avx512, SineInstructionSet::Avx2Fma, SineInstructionSet::Avx2}) {
    if (const SineBlock block = sineBlockFor(set)) {
      return block;
    }
  }
  return sineBlockSse2;
}
