#include "dsp/thread_noise.h"

#include <cstdint>

#if defined(_WIN32)

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The slot holds state XOR NOISE_INITIAL_STATE, so the 0 of a slot that a thread has never set
// stands for the initial state. Allocated by the first call, which construction makes; every later
// call is a plain read of the initialized static.
DWORD noiseSlot() {
  static const DWORD slot = TlsAlloc();
  return slot;
}

}  // namespace

void prepareThreadNoise() {
  noiseSlot();
}

NoiseGenerator loadThreadNoise() {
  const auto stored = reinterpret_cast<std::uintptr_t>(TlsGetValue(noiseSlot()));
  return NoiseGenerator{static_cast<std::uint32_t>(stored) ^ NOISE_INITIAL_STATE};
}

void storeThreadNoise(NoiseGenerator generator) {
  const std::uintptr_t stored = generator.state ^ NOISE_INITIAL_STATE;
  TlsSetValue(noiseSlot(), reinterpret_cast<void*>(stored));
}

#else

namespace {

// Trivial type and constant initializer: no initialization function runs on first use.
__attribute__((tls_model("initial-exec"))) thread_local std::uint32_t threadNoiseState =
    NOISE_INITIAL_STATE;

}  // namespace

void prepareThreadNoise() {}

NoiseGenerator loadThreadNoise() {
  return NoiseGenerator{threadNoiseState};
}

void storeThreadNoise(NoiseGenerator generator) {
  threadNoiseState = generator.state;
}

#endif
