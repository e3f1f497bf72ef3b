// The choice of block function from the processor's features, read once per call of
// fastestSineBlock.
#include "maths/sine/sine_block.h"

#include <initializer_list>

#include "dispatch/cpu_features.h"
#include "maths/sine/detail/sine_block_functions.h"

#if defined(__aarch64__)

// AArch64 has one block function, and no features to read.
SineBlock sineBlockFor(SineInstructionSet set) {
  return set == SineInstructionSet::neon ? sineBlockNeon : nullptr;
}

SineBlock fastestSineBlock() {
  return sineBlockNeon;
}

#else

SineBlock sineBlockFor(SineInstructionSet set) {
  const CpuFeatures f = cpuFeatures();
  switch (set) {
    case SineInstructionSet::sse2:
      return sineBlockSse2;
    case SineInstructionSet::avx2:
      return f.avx2 ? sineBlockAvx2 : nullptr;
    case SineInstructionSet::avx2Fma:
      return f.fma ? sineBlockAvx2Fma : nullptr;
    case SineInstructionSet::avx512:
#if defined(__i386__)
      return nullptr;
#else
      return f.avx512f && f.avx512dq ? sineBlockAvx512 : nullptr;
#endif
  }
  return nullptr;
}

SineBlock fastestSineBlock() {
  for (const SineInstructionSet set :
       {SineInstructionSet::avx512, SineInstructionSet::avx2Fma, SineInstructionSet::avx2}) {
    if (const SineBlock block = sineBlockFor(set)) {
      return block;
    }
  }
  return sineBlockSse2;
}

#endif
