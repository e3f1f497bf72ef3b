// The frame compiled once per instruction set, each in a translation unit of its own
// (dsp/detail/frame_kernel.h), and the choice among them (dsp/frame_choice.cpp).
#pragma once

#include "dispatch/cpu_features.h"
#include "dispatch/instruction_sets.h"
#include "dsp/frame.h"

// The sets the frame is written for, the baseline first; a test runs the variant of each that this
// build and processor have, and skips the others.
#if defined(__x86_64__) || defined(__i386__)
inline constexpr InstructionSet FRAME_INSTRUCTION_SETS[] = {
    InstructionSet::sse2, InstructionSet::sse41, InstructionSet::avx2, InstructionSet::avx512};
#elif defined(__aarch64__)
inline constexpr InstructionSet FRAME_INSTRUCTION_SETS[] = {InstructionSet::neon};
#elif defined(__arm__)
inline constexpr InstructionSet FRAME_INSTRUCTION_SETS[] = {InstructionSet::vfp};
#else
#error "the frame has no variants for this processor"
#endif

// [any thread] The variant of one instruction set, or nullptr where this build has none (AVX-512
// in the 32-bit build, any set without a variant) or the features lack what it needs: its set's
// row, and for AVX-512 the subsets F, DQ, VL and BW, BW for the conversions into 16-bit elements.
FrameWriter frameWriterFor(InstructionSet set, const CpuFeatures& features = cpuFeatures());

// [any thread] The widest variant that the features run; the baseline on any processor.
FrameWriter fastestFrameWriter(const CpuFeatures& features = cpuFeatures());

// [audio thread] No allocation, no lock, no callback. The variants themselves.
#if defined(__x86_64__) || defined(__i386__)
void writeFrameSse2(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
void writeFrameSse41(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
void writeFrameAvx2(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#if defined(__x86_64__)
void writeFrameAvx512(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#endif
#elif defined(__aarch64__)
void writeFrameNeon(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#elif defined(__arm__)
void writeFrameVfp(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#endif
