// What the processor has and what the operating system saves on a thread switch, as data: read
// from this processor by cpuFeatures(), or written out for another, so that the choice of a
// kernel's variant (dispatch/instruction_sets.h) can be made for any processor.
#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)

// The words of CPUID and XCR0 that the instruction sets' predicates read, as the processor gives
// them.
struct CpuFeatures {
  std::uint32_t leaf1Ecx = 0;  // CPUID leaf 1, ECX; 0 where the processor has no leaf 1
  std::uint32_t leaf7Ebx = 0;  // CPUID leaf 7 subleaf 0, EBX; 0 where it has no leaf 7
  std::uint64_t xcr0 = 0;      // the state the OS saves (XGETBV 0); 0 where OSXSAVE is clear
};

// The bits of those words that the predicates read.
namespace cpuid {
// Leaf 1, ECX.
inline constexpr std::uint32_t FMA = 1u << 12;
inline constexpr std::uint32_t SSE41 = 1u << 19;
inline constexpr std::uint32_t OSXSAVE = 1u << 27;  // the OS has enabled XGETBV and XCR0
inline constexpr std::uint32_t AVX = 1u << 28;
// Leaf 7 subleaf 0, EBX.
inline constexpr std::uint32_t AVX2 = 1u << 5;
inline constexpr std::uint32_t AVX512F = 1u << 16;
inline constexpr std::uint32_t AVX512DQ = 1u << 17;
inline constexpr std::uint32_t AVX512BW = 1u << 30;
inline constexpr std::uint32_t AVX512VL = 1u << 31;
}  // namespace cpuid

namespace xcr0 {
inline constexpr std::uint64_t XMM = 1u << 1;
inline constexpr std::uint64_t YMM_UPPER = 1u << 2;
inline constexpr std::uint64_t OPMASK = 1u << 5;
inline constexpr std::uint64_t ZMM_UPPER = 1u << 6;  // the upper halves of ZMM0-15
inline constexpr std::uint64_t ZMM_HIGH = 1u << 7;   // ZMM16-31
}  // namespace xcr0

#elif defined(__aarch64__)

// Advanced SIMD is part of every AArch64 processor: nothing to read.
struct CpuFeatures {};

#elif defined(__arm__)

// 32-bit ARM: the baseline's VFPv3-D16 unit, which every armhf processor has, is the only set the
// module is built for: nothing to read.
struct CpuFeatures {};

#else
#error "no features are known of this processor: add its branch here and in instruction_sets.h"
#endif

// [any thread] This processor's features: CPUID and XGETBV alone, read anew on each call.
CpuFeatures cpuFeatures();
