// The noise source's 15-bit pseudo-random generator.
#pragma once

#include <cstdint>

// The state every thread's generator starts from.
inline constexpr std::uint32_t NOISE_INITIAL_STATE = 1;

// A linear congruential generator: s = s * 214013 + 2531011 (mod 2^32), yielding bits 16 to 30.
struct NoiseGenerator {
  std::uint32_t state = NOISE_INITIAL_STATE;

  // Advances one step and returns a value from 0 to 32767.
  std::int32_t next() {
    state = state * 214013u + 2531011u;
    return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
  }
};
