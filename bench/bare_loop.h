// What the process benchmarks time beside the frame: the same formula and conversion as process,
// with nothing around the loop, and for the sines the platform's own sin (glibc natively,
// MinGW-w64's in the Win32 build) in place of the module's.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dsp/conversion.h"
#include "dsp/noise.h"
#include "dsp/sources.h"

inline constexpr std::int32_t BLOCK = 256;
// Each side runs its counter over SPAN elements from one of two starts, then goes back to that
// start: near 0, where sin sees small arguments, and just below 2^31, where the signed 32-bit
// counter makes them largest.
inline constexpr std::uint32_t SPAN = 1u << 24;
enum class CounterStart : std::uint32_t { nearZero = 0, near2To31 = (1u << 31) - SPAN };

enum class Signal { sine, fmSine, sawtooth, triangle, square, noise };

// Keeps the stores into a block from being optimised away.
inline void keepBlock(const void* block) {
  __asm__ volatile("" : : "r"(block) : "memory");
}

// The sines' formulas with the platform's sin: the arguments as the module computes them.
inline double platformPlainSine(const Tone& tone, double n) {
  return std::sin(((tone.frequency * TWO_PI) * n) / tone.sampleRate) * tone.amplitude;
}
inline double platformFmSine(const Tone& tone, double n) {
  const double t = n / tone.sampleRate;
  const double m = std::sin(t * (tone.modFrequency * TWO_PI)) * tone.modIndex;
  return std::sin(m + ((tone.frequency * TWO_PI) * t)) * tone.amplitude;
}

template <typename Element>
class BareLoop {
 public:
  BareLoop(Signal signal, const Tone& tone, CounterStart start)
      : signal_(signal),
        tone_(tone),
        out_(BLOCK),
        start_(static_cast<std::uint32_t>(start)),
        counter_(start_) {}

  void block() {
    if (counter_ - start_ >= SPAN) {
      counter_ = start_;
    }
    switch (signal_) {
      case Signal::sine:
        fill(platformPlainSine);
        break;
      case Signal::fmSine:
        fill(platformFmSine);
        break;
      case Signal::sawtooth:
        fill(sawtooth);
        break;
      case Signal::triangle:
        fill(triangle);
        break;
      case Signal::square:
        fill(square);
        break;
      case Signal::noise:
        fillNoise();
        break;
    }
    keepBlock(out_.data());
  }

 private:
  // The tone, the counter and the generator as locals, which the stores into the block cannot
  // reach.
  template <typename Formula>
  void fill(Formula formula) {
    const Tone tone = tone_;
    std::uint32_t counter = counter_;
    Element* const out = out_.data();
    for (std::int32_t i = 0; i < BLOCK; ++i) {
      const double n = static_cast<double>(static_cast<std::int32_t>(counter));
      out[i] = convertSample<Element>(formula(tone, n));
      ++counter;
    }
    counter_ = counter;
  }

  void fillNoise() {
    const double amplitude = tone_.amplitude;
    NoiseGenerator generator = generator_;
    Element* const out = out_.data();
    for (std::int32_t i = 0; i < BLOCK; ++i) {
      out[i] = convertSample<Element>(noise(amplitude, generator.next()));
    }
    generator_ = generator;
  }

  Signal signal_;
  Tone tone_;
  std::vector<Element> out_;
  std::uint32_t start_;
  std::uint32_t counter_;
  NoiseGenerator generator_;
};
