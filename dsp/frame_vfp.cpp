// The frame compiled for 32-bit ARM's VFP unit, the armhf baseline: one double at a time.
#include "dsp/detail/frame_kernel.h"
#include "dsp/frame_variants.h"

void writeFrameVfp(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  writeFrameKernel(state, waveform, tone, pin);
}
