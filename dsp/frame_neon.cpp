// The frame compiled for AArch64's Advanced SIMD, the baseline there.
#include "dsp/detail/frame_kernel.h"
#include "dsp/frame_variants.h"

void writeFrameNeon(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  writeFrameKernel(state, waveform, tone, pin);
}
