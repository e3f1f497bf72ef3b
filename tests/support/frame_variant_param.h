// The frame's variants as a test parameter: a test runs on every variant that this processor and
// build run, and is skipped, naming the variant, where one is lacking.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dsp/frame_variants.h"

inline const char* frameVariantName(FrameInstructionSet set) {
  switch (set) {
#if defined(__aarch64__)
    case FrameInstructionSet::neon:
      return "neon";
#else
    case FrameInstructionSet::sse2:
      return "sse2";
    case FrameInstructionSet::sse41:
      return "sse41";
    case FrameInstructionSet::avx2:
      return "avx2";
    case FrameInstructionSet::avx512:
      return "avx512";
#endif
  }
  return "unknown";
}

// How GoogleTest prints the parameter.
inline void PrintTo(FrameInstructionSet set, std::ostream* out) {
  *out << frameVariantName(set);
}

// Names each instantiation after its variant.
struct FrameVariantName {
  std::string operator()(const testing::TestParamInfo<FrameInstructionSet>& info) const {
    return frameVariantName(info.param);
  }
};

inline auto everyFrameVariant() {
  return testing::ValuesIn(FRAME_INSTRUCTION_SETS);
}
