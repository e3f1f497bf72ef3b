// The instruction sets that the module's kernels are compiled for: one table, each row with the
// predicate of its set over a processor's features (dispatch/cpu_features.h), and the one choice of
// a kernel's variant from it.
//
// A kernel lists its variants (Variant), each with what it needs beyond its set's row: the frame's
// AVX-512 variant the subsets DQ, VL and BW, the sine's DQ alone, as each is compiled. The choice
// is made once per instance, outside process: the widest variant that the features run, or in a
// test copy of the library one variant forced, refused where the features lack it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "dispatch/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)

// From the baseline, which every processor of the build runs, to the widest.
enum class InstructionSet {
  sse2,     // the baseline of every x86 build
  sse41,    // SSE4.1
  avx2,     // AVX2 without FMA
  avx2Fma,  // AVX2 with FMA
  avx512,   // AVX-512 F, and the subsets that a kernel's variant adds (64-bit builds only)
};

// What a set or a variant needs: bits that must all be set in the words of CpuFeatures.
struct FeatureNeeds {
  std::uint32_t leaf1Ecx = 0;
  std::uint32_t leaf7Ebx = 0;
  std::uint64_t xcr0 = 0;
};

constexpr FeatureNeeds operator|(const FeatureNeeds& a, const FeatureNeeds& b) {
  return {a.leaf1Ecx | b.leaf1Ecx, a.leaf7Ebx | b.leaf7Ebx, a.xcr0 | b.xcr0};
}

constexpr bool satisfies(const CpuFeatures& f, const FeatureNeeds& needs) {
  return (f.leaf1Ecx & needs.leaf1Ecx) == needs.leaf1Ecx &&
         (f.leaf7Ebx & needs.leaf7Ebx) == needs.leaf7Ebx && (f.xcr0 & needs.xcr0) == needs.xcr0;
}

// The wider sets' registers are usable only where the OS saves them on a thread switch: XCR0,
// which OSXSAVE says can be read, holds the XMM and YMM state (AVX) and the opmask and ZMM states
// (AVX-512).
inline constexpr FeatureNeeds AVX_STATE{cpuid::OSXSAVE | cpuid::AVX, 0,
                                        xcr0::XMM | xcr0::YMM_UPPER};
inline constexpr FeatureNeeds AVX512_STATE =
    AVX_STATE | FeatureNeeds{0, 0, xcr0::OPMASK | xcr0::ZMM_UPPER | xcr0::ZMM_HIGH};

struct InstructionSetRow {
  InstructionSet set;
  FeatureNeeds needs;
};

// One row per set, in the enum's order.
inline constexpr InstructionSetRow INSTRUCTION_SETS[] = {
    {InstructionSet::sse2, {}},
    {InstructionSet::sse41, {cpuid::SSE41, 0, 0}},
    {InstructionSet::avx2, AVX_STATE | FeatureNeeds{0, cpuid::AVX2, 0}},
    {InstructionSet::avx2Fma, AVX_STATE | FeatureNeeds{cpuid::FMA, cpuid::AVX2, 0}},
    {InstructionSet::avx512, AVX512_STATE | FeatureNeeds{0, cpuid::AVX512F, 0}},
};

#elif defined(__aarch64__) || defined(__arm__)

// One set, the baseline, which every processor of the build has: nothing is read of the processor.
enum class InstructionSet {
#if defined(__aarch64__)
  neon,  // Advanced SIMD, the baseline, every AArch64 processor
#else
  vfp,  // the VFPv3-D16 unit, one double at a time: the armhf baseline, no Advanced SIMD assumed
#endif
};

struct FeatureNeeds {};

constexpr FeatureNeeds operator|(const FeatureNeeds&, const FeatureNeeds&) {
  return {};
}

constexpr bool satisfies(const CpuFeatures&, const FeatureNeeds&) {
  return true;
}

struct InstructionSetRow {
  InstructionSet set;
  FeatureNeeds needs;
};

#if defined(__aarch64__)
inline constexpr InstructionSetRow INSTRUCTION_SETS[] = {{InstructionSet::neon, {}}};
#else
inline constexpr InstructionSetRow INSTRUCTION_SETS[] = {{InstructionSet::vfp, {}}};
#endif

#else
#error "no instruction sets are known of this processor: add its branch here"
#endif

// The baseline: the first row, needing nothing.
inline constexpr InstructionSet BASELINE_SET = INSTRUCTION_SETS[0].set;

constexpr FeatureNeeds needsOf(InstructionSet set) {
  for (const InstructionSetRow& row : INSTRUCTION_SETS) {
    if (row.set == set) {
      return row.needs;
    }
  }
  return {};
}

// One instruction set's variant of a kernel: its function (nullptr where this build has none of
// that set) and what it needs beyond its set's row.
template <typename Function>
struct Variant {
  InstructionSet set;
  Function function;
  FeatureNeeds alsoNeeds{};
};

// Whether a processor with these features runs the variant.
template <typename Function>
constexpr bool runs(const Variant<Function>& variant, const CpuFeatures& f) {
  return variant.function != nullptr && satisfies(f, needsOf(variant.set) | variant.alsoNeeds);
}

// [any thread] The choice of a kernel's variant. With a set forced: that set's variant where the
// features run it, else nullptr (a kernel without it included). Without: the widest variant the
// features run, the sets tried from the widest row down.
template <typename Function>
constexpr Function chooseVariant(std::span<const Variant<Function>> variants, const CpuFeatures& f,
                                 std::optional<InstructionSet> forced = std::nullopt) {
  if (forced.has_value()) {
    for (const Variant<Function>& variant : variants) {
      if (variant.set == *forced) {
        return runs(variant, f) ? variant.function : nullptr;
      }
    }
    return nullptr;
  }
  for (std::size_t row = std::size(INSTRUCTION_SETS); row-- > 0;) {
    for (const Variant<Function>& variant : variants) {
      if (variant.set == INSTRUCTION_SETS[row].set && runs(variant, f)) {
        return variant.function;
      }
    }
  }
  return nullptr;
}

// The sets of a kernel's variants, in its table's order: what its tests run on.
template <typename Function, std::size_t N>
constexpr std::array<InstructionSet, N> setsOf(const Variant<Function> (&variants)[N]) {
  std::array<InstructionSet, N> sets{};
  for (std::size_t i = 0; i < N; ++i) {
    sets[i] = variants[i].set;
  }
  return sets;
}
