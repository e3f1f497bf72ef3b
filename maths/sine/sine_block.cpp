// The sine's block functions and the choice among them.
#include "maths/sine/sine_block.h"

#include <algorithm>

#include "dispatch/instruction_sets.h"
#include "maths/sine/detail/sine_block_functions.h"

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The 32-bit x86 build keeps an AVX-512 row with a null function, so that the sets still equal
// SINE_INSTRUCTION_SETS, which lists the same four for both x86 builds.
constexpr Variant<SineBlock> SINE_VARIANTS[] = {
    {InstructionSet::sse2, sineBlockSse2},
    {InstructionSet::avx2, sineBlockAvx2},
    {InstructionSet::avx2Fma, sineBlockAvx2Fma},
#if defined(__x86_64__)
    {InstructionSet::avx512, sineBlockAvx512, {0, cpuid::AVX512DQ, 0}},
#else
    {InstructionSet::avx512, nullptr},
#endif
};
#elif defined(__aarch64__)
constexpr Variant<SineBlock> SINE_VARIANTS[] = {{InstructionSet::neon, sineBlockNeon}};
#elif defined(__arm__)
constexpr Variant<SineBlock> SINE_VARIANTS[] = {{InstructionSet::vfp, sineBlockVfp}};
#endif

static_assert(SINE_VARIANTS[0].set == BASELINE_SET);
// Ties the table to the header's list, order included: a set added, dropped or moved in one alone
// stops the build.
static_assert(std::ranges::equal(setsOf(SINE_VARIANTS), SINE_INSTRUCTION_SETS));

}  // namespace

SineBlock sineBlockFor(InstructionSet set, const CpuFeatures& features) {
  return chooseVariant<SineBlock>(SINE_VARIANTS, features, set);
}

// No set is named here, so the features alone decide.
SineBlock fastestSineBlock(const CpuFeatures& features) {
  return chooseVariant<SineBlock>(SINE_VARIANTS, features);
}
