// lv2_chosen_variants: the frame's and the sine's variants that the module chooses in this
// process, by the same test of the processor's features that an instance makes when it is
// created. Under valgrind, whose CPUID offers no AVX-512, it names what callgrind's counts
// measure; run directly, what the clock measures.
#include <cstdio>

#include "dsp/frame.h"
#include "dsp/frame_variants.h"
#include "maths/sine/sine_block.h"

namespace {

const char* frameName(FrameWriter chosen) {
  const struct {
    InstructionSet set;
    const char* name;
  } variants[] = {{InstructionSet::sse2, "SSE2"},
                  {InstructionSet::sse41, "SSE4.1"},
                  {InstructionSet::avx2, "AVX2"},
                  {InstructionSet::avx512, "AVX-512"}};
  for (const auto& v : variants) {
    if (chosen == frameWriterFor(v.set)) {
      return v.name;
    }
  }
  return "unknown";
}

const char* sineName(SineBlock chosen) {
  const struct {
    InstructionSet set;
    const char* name;
  } variants[] = {{InstructionSet::sse2, "SSE2"},
                  {InstructionSet::avx2, "AVX2"},
                  {InstructionSet::avx2Fma, "AVX2 and FMA"},
                  {InstructionSet::avx512, "AVX-512"}};
  for (const auto& v : variants) {
    if (chosen == sineBlockFor(v.set)) {
      return v.name;
    }
  }
  return "unknown";
}

}  // namespace

int main() {
  std::printf("frame %s, sine %s\n", frameName(chosenFrameWriter()), sineName(fastestSineBlock()));
  return 0;
}
