// The module's sine over a block of arguments, on the widest instruction set the machine runs.
//
// Every block function gives out[i] == sine(in[i]) bit for bit; they differ only in speed.
#pragma once

#include <cstddef>

// Any thread: no allocation, no lock, no system call. in and out may be the same array.
using SineBlock = void (*)(const double* in, double* out, std::size_t count);

#if defined(__aarch64__)
// Advanced SIMD, which every AArch64 processor has.
enum class SineInstructionSet { neon };
inline constexpr SineInstructionSet SINE_INSTRUCTION_SETS[] = {SineInstructionSet::neon};
#else
enum class SineInstructionSet { sse2, avx2, avx2Fma, avx512 };
inline constexpr SineInstructionSet SINE_INSTRUCTION_SETS[] = {
    SineInstructionSet::sse2, SineInstructionSet::avx2, SineInstructionSet::avx2Fma,
    SineInstructionSet::avx512};
#endif

// The block function of one instruction set, or nullptr where this build, CPU or OS cannot run it.
SineBlock sineBlockFor(SineInstructionSet set);

// The fastest block function that this CPU and OS run; chosen once per instance, outside process.
SineBlock fastestSineBlock();
