// The frame compiled for SSE4.1.
#include "dsp/detail/frame_kernel.h"
#include "dsp/frame_variants.h"

void writeFrameSse41(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  writeFrameKernel(state, waveform, tone, pin);
}
