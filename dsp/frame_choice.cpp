// The choice of the frame's variant from the processor's features. A test copy of the library
// may be built with one variant forced (QUORVANEL_FORCED_FRAME, the name of a FrameInstructionSet):
// it is refused where the processor lacks it, never run.
#include <initializer_list>

#include "dispatch/cpu_features.h"
#include "dsp/frame.h"
#include "dsp/frame_variants.h"

#if defined(__aarch64__)

// AArch64 has one variant, and no features to read.
FrameWriter frameWriterFor(FrameInstructionSet set) {
  return set == FrameInstructionSet::neon ? writeFrameNeon : nullptr;
}

FrameWriter fastestFrameWriter() {
  return writeFrameNeon;
}

#else

FrameWriter frameWriterFor(FrameInstructionSet set) {
  const CpuFeatures f = cpuFeatures();
  switch (set) {
    case FrameInstructionSet::sse2:
      return writeFrameSse2;
    case FrameInstructionSet::sse41:
      return f.sse41 ? writeFrameSse41 : nullptr;
    case FrameInstructionSet::avx2:
      return f.avx2 ? writeFrameAvx2 : nullptr;
    case FrameInstructionSet::avx512:
#if defined(__i386__)
      return nullptr;
#else
      return f.avx512f && f.avx512dq && f.avx512vl && f.avx512bw ? writeFrameAvx512 : nullptr;
#endif
  }
  return nullptr;
}

FrameWriter fastestFrameWriter() {
  for (const FrameInstructionSet set :
       {FrameInstructionSet::avx512, FrameInstructionSet::avx2, FrameInstructionSet::sse41}) {
    if (const FrameWriter writer = frameWriterFor(set)) {
      return writer;
    }
  }
  return writeFrameSse2;
}

#endif

FrameWriter chosenFrameWriter() {
#if defined(QUORVANEL_FORCED_FRAME)
  return frameWriterFor(FrameInstructionSet::QUORVANEL_FORCED_FRAME);
#else
  return fastestFrameWriter();
#endif
}
