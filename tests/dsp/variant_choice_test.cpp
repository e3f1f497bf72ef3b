// The choice of the frame's and the sine's variants for processors written out, not the one the
// test runs on: each kernel takes the widest variant that the processor's bits and the operating
// system's saved state (XCR0) allow, by its own requirement; a variant asked for by name (as a
// test copy of the library forces one) is refused where they lack it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dispatch/cpu_features.h"
#include "dsp/frame_variants.h"
#include "maths/sine/sine_block.h"
#include "tests/support/frame_variant_param.h"

namespace {

// The sets of a kernel whose variant runs with these features (is not refused), by name in the
// kernel's order, and the last of them.
struct Running {
  std::string names;
  InstructionSet widest = BASELINE_SET;
};

template <std::size_t N, typename VariantFor>
Running running(const InstructionSet (&sets)[N], VariantFor variantFor,
                const CpuFeatures& features) {
  Running r;
  for (const InstructionSet set : sets) {
    if (variantFor(set, features) != nullptr) {
      r.names += r.names.empty() ? "" : " ";
      r.names += frameVariantName(set);
      r.widest = set;
    }
  }
  return r;
}

struct Processor {
  const char* name;
  CpuFeatures features;
  // The sets whose variant runs there, in a 64-bit build; the 32-bit build has no AVX-512.
  const char* frame;
  const char* sine;
};

#if defined(__x86_64__) || defined(__i386__)

// The bits as Intel's manual numbers them (CPUID leaf 1 ECX, leaf 7 EBX, XCR0), written here
// apart from the module's.
constexpr std::uint32_t SSE41 = 1u << 19;
constexpr std::uint32_t FMA = 1u << 12;
constexpr std::uint32_t OSXSAVE = 1u << 27;
constexpr std::uint32_t AVX = 1u << 28;
constexpr std::uint32_t AVX2 = 1u << 5;
constexpr std::uint32_t AVX512F = 1u << 16;
constexpr std::uint32_t AVX512DQ = 1u << 17;
constexpr std::uint32_t AVX512CD = 1u << 28;
constexpr std::uint32_t AVX512BW = 1u << 30;
constexpr std::uint32_t AVX512VL = 1u << 31;
constexpr std::uint64_t X87_SSE_AVX = 0x7;  // x87, XMM, YMM
constexpr std::uint64_t X87_SSE = 0x3;
constexpr std::uint64_t ALL_AVX512 = 0xE7;  // and opmask, ZMM_Hi256, Hi16_ZMM
constexpr std::uint64_t OPMASK_ONLY = 0x27;

constexpr std::uint32_t HASWELL_ECX = SSE41 | FMA | OSXSAVE | AVX;
constexpr std::uint32_t SKYLAKE_X_EBX = AVX2 | AVX512F | AVX512DQ | AVX512CD | AVX512BW | AVX512VL;

const Processor PROCESSORS[] = {
    {"nothing beyond SSE2", {0, 0, 0}, "sse2", "sse2"},
    {"SSE4.1 (Penryn)", {SSE41, 0, 0}, "sse2 sse41", "sse2"},
    {"AVX, no AVX2 (Sandy Bridge)", {SSE41 | OSXSAVE | AVX, 0, X87_SSE_AVX}, "sse2 sse41", "sse2"},
    {"AVX2 and FMA (Haswell)",
     {HASWELL_ECX, AVX2, X87_SSE_AVX},
     "sse2 sse41 avx2",
     "sse2 avx2 avx2_fma"},
    {"AVX2 without FMA",
     {SSE41 | OSXSAVE | AVX, AVX2, X87_SSE_AVX},
     "sse2 sse41 avx2",
     "sse2 avx2"},
    {"AVX2, the OS saving no YMM state", {HASWELL_ECX, AVX2, X87_SSE}, "sse2 sse41", "sse2"},
    {"AVX2, XSAVE not enabled by the OS",
     {SSE41 | FMA | AVX, AVX2, X87_SSE_AVX},
     "sse2 sse41",
     "sse2"},
    {"AVX-512 F, DQ, VL, BW (Skylake-SP)",
     {HASWELL_ECX, SKYLAKE_X_EBX, ALL_AVX512},
     "sse2 sse41 avx2 avx512",
     "sse2 avx2 avx2_fma avx512"},
    {"AVX-512, the OS saving no ZMM state",
     {HASWELL_ECX, SKYLAKE_X_EBX, X87_SSE_AVX},
     "sse2 sse41 avx2",
     "sse2 avx2 avx2_fma"},
    {"AVX-512, the OS saving the opmasks alone",
     {HASWELL_ECX, SKYLAKE_X_EBX, OPMASK_ONLY},
     "sse2 sse41 avx2",
     "sse2 avx2 avx2_fma"},
    {"AVX-512 F and CD alone (Knights Landing)",
     {HASWELL_ECX, AVX2 | AVX512F | AVX512CD, ALL_AVX512},
     "sse2 sse41 avx2",
     "sse2 avx2 avx2_fma"},
    {"AVX-512 F and DQ, no VL or BW",
     {HASWELL_ECX, AVX2 | AVX512F | AVX512DQ, ALL_AVX512},
     "sse2 sse41 avx2",
     "sse2 avx2 avx2_fma avx512"},
    {"AVX-512 F, VL and BW, no DQ",
     {HASWELL_ECX, AVX2 | AVX512F | AVX512VL | AVX512BW, ALL_AVX512},
     "sse2 sse41 avx2",
     "sse2 avx2 avx2_fma"},
};

// Every bit set: every variant of the build runs.
const CpuFeatures EVERYTHING{~0u, ~0u, ~std::uint64_t{0}};

// What runs in this build: the list without AVX-512 in the 32-bit one.
std::string inThisBuild(std::string names) {
#if defined(__i386__)
  const std::string::size_type at = names.find(" avx512");
  if (at != std::string::npos) {
    names.erase(at);
  }
#endif
  return names;
}

#elif defined(__aarch64__)

// Advanced SIMD on every processor: nothing to read, one variant.
const Processor PROCESSORS[] = {{"AArch64", {}, "neon", "neon"}};
const CpuFeatures EVERYTHING{};

std::string inThisBuild(std::string names) {
  return names;
}

#elif defined(__arm__)

// The armhf baseline's VFP unit on every processor: nothing to read, one variant.
const Processor PROCESSORS[] = {{"armhf", {}, "vfp", "vfp"}};
const CpuFeatures EVERYTHING{};

std::string inThisBuild(std::string names) {
  return names;
}

#endif

TEST(VariantChoice, EachKernelTakesTheWidestThatItsOwnRequirementAllows) {
  for (const Processor& p : PROCESSORS) {
    SCOPED_TRACE(p.name);
    const Running frame = running(
        FRAME_INSTRUCTION_SETS,
        [](InstructionSet set, const CpuFeatures& f) { return frameWriterFor(set, f); },
        p.features);
    const Running sine = running(
        SINE_INSTRUCTION_SETS,
        [](InstructionSet set, const CpuFeatures& f) { return sineBlockFor(set, f); }, p.features);
    // A variant asked for by name that the processor lacks is refused: those not listed.
    EXPECT_EQ(frame.names, inThisBuild(p.frame));
    EXPECT_EQ(sine.names, inThisBuild(p.sine));
    // Unforced, the choice is the widest of those.
    EXPECT_EQ(fastestFrameWriter(p.features), frameWriterFor(frame.widest, p.features));
    EXPECT_EQ(fastestSineBlock(p.features), sineBlockFor(sine.widest, p.features));
  }
}

// Each set's variant is a function of its own: a table that named one kernel's function twice
// would run the same code under two names.
template <std::size_t N, typename VariantFor>
void expectDistinct(const InstructionSet (&sets)[N], VariantFor variantFor) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto a = variantFor(sets[i], EVERYTHING);
    for (std::size_t j = 0; j < i && a != nullptr; ++j) {
      EXPECT_NE(a, variantFor(sets[j], EVERYTHING))
          << frameVariantName(sets[i]) << " and " << frameVariantName(sets[j]);
    }
  }
}

TEST(VariantChoice, EachSetHasAVariantOfItsOwn) {
  expectDistinct(FRAME_INSTRUCTION_SETS,
                 [](InstructionSet set, const CpuFeatures& f) { return frameWriterFor(set, f); });
  expectDistinct(SINE_INSTRUCTION_SETS,
                 [](InstructionSet set, const CpuFeatures& f) { return sineBlockFor(set, f); });
}

}  // namespace
