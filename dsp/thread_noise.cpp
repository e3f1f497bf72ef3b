#include "dsp/thread_noise.h"

#include <cstdint>

#if defined(_WIN32)

#include <cstddef>

namespace {

// PE static TLS: the variable lies in the image's .tls template (between the runtime's .tls$AAA
// and .tls$ZZZ, which the linker sorts by name), and the loader gives every thread
// its own copy of the template, also for a DLL loaded at run time (Windows Vista and later) and for
// threads that existed before the load. The copy is there before the thread's first draw, so
// reaching it takes no allocation, no lock and no TLS index of the host's.
__attribute__((section(".tls$QRV"), used)) std::uint32_t noiseStateTemplate = NOISE_INITIAL_STATE;

}  // namespace

// The C runtime's TLS directory: the index the loader assigns to this image, and the start of the
// template that each thread's block copies.
extern "C" unsigned long _tls_index;
extern "C" char _tls_start;

namespace {

// The calling thread's copy of noiseStateTemplate: the TEB's ThreadLocalStoragePointer (at fs:0x2C
// on 32-bit Windows) lists each image's block, and the variable sits at its offset in the template.
std::uint32_t& threadNoiseState() {
  char** blocks = nullptr;
  __asm__("movl %%fs:0x2C, %0" : "=r"(blocks));
  const std::size_t offset = reinterpret_cast<std::uintptr_t>(&noiseStateTemplate) -
                             reinterpret_cast<std::uintptr_t>(&_tls_start);
  return *reinterpret_cast<std::uint32_t*>(blocks[_tls_index] + offset);
}

}  // namespace

NoiseGenerator loadThreadNoise() {
  return NoiseGenerator{threadNoiseState()};
}

void storeThreadNoise(NoiseGenerator generator) {
  threadNoiseState() = generator.state;
}

#else

namespace {

// Trivial type and constant initializer: no initialization function runs on first use.
__attribute__((tls_model("initial-exec"))) thread_local std::uint32_t threadNoiseState =
    NOISE_INITIAL_STATE;

}  // namespace

NoiseGenerator loadThreadNoise() {
  return NoiseGenerator{threadNoiseState};
}

void storeThreadNoise(NoiseGenerator generator) {
  threadNoiseState = generator.state;
}

#endif
