// What the process benchmarks time beside the frame: the same formula and conversion as process,
// with nothing around the loop.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dsp/conversion.h"
#include "dsp/noise.h"
#include "dsp/sources.h"

inline constexpr std::int32_t BLOCK = 256;
// Both sides restart the time base here, so that sin sees arguments of the same size on both.
inline constexpr std::uint32_t COUNTER_RESTART = 1u << 24;

enum class Signal { Sine, FmSine, Sawtooth, Triangle, Square, Noise };

// Keeps the stores into a block from being optimised away.
inline void keepBlock(const void* block) {
  __asm__ volatile("" : : "r"(block) : "memory");
}

template <typename Element>
class BareLoop {
 public:
  BareLoop(Signal signal, const Tone& tone) : signal_(signal), tone_(tone), out_(BLOCK) {}

  void block() {
    if (counter_ > COUNTER_RESTART) {
      counter_ = 0;
    }
    switch (signal_) {
      case Signal::Sine:
        fill(plainSine);
        break;
      case Signal::FmSine:
        fill(fmSine);
        break;
      case Signal::Sawtooth:
        fill(sawtooth);
        break;
      case Signal::Triangle:
        fill(triangle);
        break;
      case Signal::Square:
        fill(square);
        break;
      case Signal::Noise:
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
  std::uint32_t counter_ = 0;
  NoiseGenerator generator_;
};

// The plain sine's block loop as process runs it, with the finiteness test before sin, and the
// same loop calling sin directly: what the test costs per element.
class FinitenessTestLoops {
 public:
  explicit FinitenessTestLoops(const Tone& tone) : tone_(tone), out_(BLOCK) {}

  void checked() {
    fill(checkedCounter_, [this](double n) { return plainSine(tone_, n); });
  }
  void unchecked() {
    fill(uncheckedCounter_, [this](double n) {
      return std::sin(((tone_.frequency * TWO_PI) * n) / tone_.sampleRate) * tone_.amplitude;
    });
  }

 private:
  template <typename Formula>
  void fill(std::uint32_t& counter, Formula formula) {
    if (counter > COUNTER_RESTART) {
      counter = 0;
    }
    std::uint32_t n = counter;
    for (std::size_t i = 0; i < out_.size(); ++i, ++n) {
      out_[i] = formula(static_cast<double>(static_cast<std::int32_t>(n)));
    }
    counter = n;
    keepBlock(out_.data());
  }

  Tone tone_;
  std::vector<double> out_;
  std::uint32_t checkedCounter_ = 0;
  std::uint32_t uncheckedCounter_ = 0;
};
