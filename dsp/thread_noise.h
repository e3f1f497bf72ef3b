// The noise generator of the calling thread: one per thread, shared by every instance that runs
// on it, starting at NOISE_INITIAL_STATE and never seeded again.
//
// The storage neither allocates nor locks, not even on a thread's first draw, and has no failure
// path: a word of the static TLS block that exists from the thread's start, also when the library
// is loaded at run time (natively a thread-local in the initial-exec model; on Windows a variable
// of the image's PE TLS template).
#pragma once

#include "dsp/noise.h"

// [audio thread] No allocation, no lock. The calling thread's generator as it stands.
NoiseGenerator loadThreadNoise();

// [audio thread] No allocation, no lock. Keeps the generator as the calling thread's.
void storeThreadNoise(NoiseGenerator generator);
