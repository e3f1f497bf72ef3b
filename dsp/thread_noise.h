// The noise generator of the calling thread: one per thread, shared by every instance that runs
// on it, starting at NOISE_INITIAL_STATE and never seeded again.
//
// The storage neither allocates nor locks, not even on a thread's first draw: natively a
// thread-local word in the initial-exec model (part of the static TLS block that exists from the
// thread's start, also when the library is loaded with dlopen); on Windows a TLS slot whose value
// is the state itself, so no memory stands behind it.
#pragma once

#include "dsp/noise.h"

// Host thread, during instance construction. Obtains what the storage needs (the TLS slot on
// Windows) before any thread draws; safe to call from several threads and more than once.
void prepareThreadNoise();

// Audio thread: no allocation, no lock. The calling thread's generator as it stands.
NoiseGenerator loadThreadNoise();

// Audio thread: no allocation, no lock. Keeps the generator as the calling thread's.
void storeThreadNoise(NoiseGenerator generator);
