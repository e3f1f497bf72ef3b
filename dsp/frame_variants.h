// The frame compiled once per instruction set, each in a translation unit of its own
// (dsp/detail/frame_kernel.h), and the choice among them.
#pragma once

#include "dsp/frame.h"

#if defined(__aarch64__)

enum class FrameInstructionSet {
  neon,  // Advanced SIMD, the baseline, every AArch64 processor
};

inline constexpr FrameInstructionSet FRAME_INSTRUCTION_SETS[] = {FrameInstructionSet::neon};

#else

enum class FrameInstructionSet {
  sse2,   // the baseline, every x86 processor
  sse41,  // SSE4.1
  avx2,   // AVX2 without FMA
  // AVX-512 F, DQ, VL and BW (64-bit builds only): BW for the conversions into 16-bit elements,
  // which every processor with VL and DQ has.
  avx512,
};

inline constexpr FrameInstructionSet FRAME_INSTRUCTION_SETS[] = {
    FrameInstructionSet::sse2, FrameInstructionSet::sse41, FrameInstructionSet::avx2,
    FrameInstructionSet::avx512};

#endif

// The variant of one instruction set, or nullptr where this build, CPU or OS cannot run it.
FrameWriter frameWriterFor(FrameInstructionSet set);

// The widest variant this CPU and OS run; the baseline on any other.
FrameWriter fastestFrameWriter();

// Audio thread: no allocation, no lock, no callback. The variants themselves.
#if defined(__aarch64__)
void writeFrameNeon(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#else
void writeFrameSse2(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
void writeFrameSse41(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
void writeFrameAvx2(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#if !defined(__i386__)
void writeFrameAvx512(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);
#endif
#endif
