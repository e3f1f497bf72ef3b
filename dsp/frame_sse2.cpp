// The frame compiled for SSE2, the baseline.
#include "dsp/detail/frame_kernel.h"
#include "dsp/frame_variants.h"

void writeFrameSse2(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  writeFrameKernel(state, waveform, tone, pin);
}
