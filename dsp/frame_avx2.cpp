// The frame compiled for AVX2, without FMA.
#include "dsp/detail/frame_kernel.h"
#include "dsp/frame_variants.h"

void writeFrameAvx2(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  writeFrameKernel(state, waveform, tone, pin);
}
