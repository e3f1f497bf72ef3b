// What the processor has and what the operating system saves on a thread switch, for the choice
// of the sine's block function and of the frame's variant.
#pragma once

struct CpuFeatures {
  bool sse41 = false;
  bool avx2 = false;     // with the YMM state saved
  bool fma = false;      // with AVX2
  bool avx512f = false;  // each AVX-512 subset with the opmask and ZMM states saved
  bool avx512dq = false;
  bool avx512vl = false;
  bool avx512bw = false;
};

// Any thread: CPUID and XGETBV only, read anew on each call.
CpuFeatures cpuFeatures();
