// The frame's variants and the choice among them. A test copy of the library is built with one
// variant forced (QUORVANEL_FORCED_FRAME, the name of an InstructionSet), which recompiles this
// file alone: its variant is refused where the processor lacks it, never run.
#include <algorithm>
#include <span>

#include "dispatch/instruction_sets.h"
#include "dsp/frame.h"
#include "dsp/frame_variants.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr Variant<FrameWriter> FRAME_VARIANTS[] = {
    {InstructionSet::sse2, writeFrameSse2},
    {InstructionSet::sse41, writeFrameSse41},
    {InstructionSet::avx2, writeFrameAvx2},
#if defined(__x86_64__)
    {InstructionSet::avx512,
     writeFrameAvx512,
     {0, cpuid::AVX512DQ | cpuid::AVX512VL | cpuid::AVX512BW, 0}},
#else
    {InstructionSet::avx512, nullptr},
#endif
};
#elif defined(__aarch64__)
constexpr Variant<FrameWriter> FRAME_VARIANTS[] = {{InstructionSet::neon, writeFrameNeon}};
#elif defined(__arm__)
constexpr Variant<FrameWriter> FRAME_VARIANTS[] = {{InstructionSet::vfp, writeFrameVfp}};
#endif

static_assert(FRAME_VARIANTS[0].set == BASELINE_SET);
static_assert(std::ranges::equal(setsOf(FRAME_VARIANTS), FRAME_INSTRUCTION_SETS));

}  // namespace

FrameWriter frameWriterFor(InstructionSet set, const CpuFeatures& features) {
  return chooseVariant<FrameWriter>(FRAME_VARIANTS, features, set);
}

FrameWriter fastestFrameWriter(const CpuFeatures& features) {
  return chooseVariant<FrameWriter>(FRAME_VARIANTS, features);
}

FrameWriter chosenFrameWriter() {
#if defined(QUORVANEL_FORCED_FRAME)
  return frameWriterFor(InstructionSet::QUORVANEL_FORCED_FRAME);
#else
  return fastestFrameWriter();
#endif
}
