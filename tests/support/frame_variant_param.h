// The frame's variants as a test parameter: a test runs on every variant that this processor and
// build run, and is skipped, naming the variant, where one is lacking.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dsp/frame_variants.h"

inline const char* frameVariantName(InstructionSet set) {
  switch (set) {
#if defined(__x86_64__) || defined(__i386__)
    case InstructionSet::sse2:
      return "sse2";
    case InstructionSet::sse41:
      return "sse41";
    case InstructionSet::avx2:
      return "avx2";
    case InstructionSet::avx2Fma:
      return "avx2_fma";
    case InstructionSet::avx512:
      return "avx512";
#elif defined(__aarch64__)
    case InstructionSet::neon:
      return "neon";
#elif defined(__arm__)
    case InstructionSet::vfp:
      return "vfp";
#endif
  }
  return "unknown";
}

// How GoogleTest prints the parameter.
inline void PrintTo(InstructionSet set, std::ostream* out) {
  *out << frameVariantName(set);
}

// Names each instantiation after its variant.
struct FrameVariantName {
  std::string operator()(const testing::TestParamInfo<InstructionSet>& info) const {
    return frameVariantName(info.param);
  }
};

inline auto everyFrameVariant() {
  return testing::ValuesIn(FRAME_INSTRUCTION_SETS);
}
