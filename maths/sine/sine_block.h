// The module's sine over a block of arguments, on the widest instruction set the machine runs.
//
// Every block function gives out[i] == sine(in[i]) bit for bit; they differ only in speed.
#pragma once

#include <cstddef>

#include "dispatch/cpu_features.h"
#include "dispatch/instruction_sets.h"

// [any thread] No allocation, no lock, no system call. in and out may be the same array.
using SineBlock = void (*)(const double* in, double* out, std::size_t count);

// The sets the sine has a block function for, the baseline first.
#if defined(__x86_64__) || defined(__i386__)
inline constexpr InstructionSet SINE_INSTRUCTION_SETS[] = {
    InstructionSet::sse2, InstructionSet::avx2, InstructionSet::avx2Fma, InstructionSet::avx512};
#elif defined(__aarch64__)
inline constexpr InstructionSet SINE_INSTRUCTION_SETS[] = {InstructionSet::neon};
#elif defined(__arm__)
inline constexpr InstructionSet SINE_INSTRUCTION_SETS[] = {InstructionSet::vfp};
#else
#error "the sine has no block functions for this processor"
#endif

// [any thread] The block function of one instruction set, or nullptr where this build has none
// (AVX-512 in the 32-bit build, any set without one) or the features lack what it needs: its set's
// row, and for AVX-512 the subsets F and DQ.
SineBlock sineBlockFor(InstructionSet set, const CpuFeatures& features = cpuFeatures());

// [any thread] The widest block function that the features run; chosen once per instance, outside
// process.
SineBlock fastestSineBlock(const CpuFeatures& features = cpuFeatures());
