// The frame compiled for AVX-512 F, DQ, VL and BW (64-bit builds only).
#include "dsp/detail/frame_kernel.h"
#include "dsp/frame_variants.h"

void writeFrameAvx512(FrameState& state, Waveform waveform, const Tone& tone,
                      const PinRecord& pin) {
  writeFrameKernel(state, waveform, tone, pin);
}
