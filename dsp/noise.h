// The noise source's 15-bit pseudo-random generator.
#pragma once

#include <array>
#include <cstdint>

// The state every thread's generator starts from.
inline constexpr std::uint32_t NOISE_INITIAL_STATE = 1;

// One step of the generator: s = s * NOISE_MULTIPLIER + NOISE_INCREMENT (mod 2^32).
inline constexpr std::uint32_t NOISE_MULTIPLIER = 214013u;
inline constexpr std::uint32_t NOISE_INCREMENT = 2531011u;

// How many outputs a block draws side by side, each lane from the state jumped ahead to it: 16
// 32-bit lanes fill one AVX-512 register, two AVX2 ones, four SSE2 ones.
inline constexpr std::uint32_t NOISE_LANES = 16;

// k steps at once: the state k steps on is multiplier[k] * s + increment[k] (mod 2^32), for k from
// 0 to NOISE_LANES. Composing one more step with k steps gives multiplier[k] * NOISE_MULTIPLIER
// and increment[k] * NOISE_MULTIPLIER + NOISE_INCREMENT, all modulo 2^32 as unsigned arithmetic
// is.
struct NoiseJumps {
  std::array<std::uint32_t, NOISE_LANES + 1> multiplier;
  std::array<std::uint32_t, NOISE_LANES + 1> increment;
};

// The output drawn when the generator reaches a state: its bits 16 to 30, 0 to 32767.
inline constexpr std::uint32_t NOISE_OUTPUT_SHIFT = 16;
inline constexpr std::uint32_t NOISE_OUTPUT_MASK = 0x7FFFu;

// A linear congruential generator, yielding bits 16 to 30 of each state it steps to.
struct NoiseGenerator {
  std::uint32_t state = NOISE_INITIAL_STATE;

  // Advances one step and returns a value from 0 to 32767.
  std::int32_t next() {
    state = state * NOISE_MULTIPLIER + NOISE_INCREMENT;
    return static_cast<std::int32_t>((state >> NOISE_OUTPUT_SHIFT) & NOISE_OUTPUT_MASK);
  }
};

// Internal linkage, as the sources' formulas: each translation unit, each of the frame's variants
// among them, compiles its own copy for its instruction set.
namespace {

// The jumps for 0 to NOISE_LANES steps, one table per translation unit like the functions that
// read it, so that no variant's object shares a symbol with another's.
constexpr NoiseJumps NOISE_JUMPS = [] {
  NoiseJumps jumps{};
  jumps.multiplier[0] = 1u;
  jumps.increment[0] = 0u;
  for (std::uint32_t k = 1; k <= NOISE_LANES; ++k) {
    jumps.multiplier[k] = jumps.multiplier[k - 1] * NOISE_MULTIPLIER;
    jumps.increment[k] = jumps.increment[k - 1] * NOISE_MULTIPLIER + NOISE_INCREMENT;
  }
  return jumps;
}();

// The output k steps on from the state s, for k from 1 to NOISE_LANES.
inline std::int32_t noiseOutputAhead(std::uint32_t s, std::uint32_t k) {
  const std::uint32_t reached = NOISE_JUMPS.multiplier[k] * s + NOISE_JUMPS.increment[k];
  return static_cast<std::int32_t>((reached >> NOISE_OUTPUT_SHIFT) & NOISE_OUTPUT_MASK);
}

// Writes the generator's next count outputs into out, exactly those of count calls of next(), and
// leaves it count steps on. Each group of NOISE_LANES outputs comes from the state at the group's
// start jumped ahead 1 to NOISE_LANES steps, one lane each, so the lanes carry no dependency on
// one another and the loop vectorises over 32-bit lanes.
inline void drawNoise(NoiseGenerator& generator, std::int32_t* out, std::uint32_t count) {
  std::uint32_t s = generator.state;
  std::uint32_t done = 0;
  for (; count - done >= NOISE_LANES; done += NOISE_LANES) {
    for (std::uint32_t lane = 0; lane < NOISE_LANES; ++lane) {
      out[done + lane] = noiseOutputAhead(s, lane + 1);
    }
    s = NOISE_JUMPS.multiplier[NOISE_LANES] * s + NOISE_JUMPS.increment[NOISE_LANES];
  }
  const std::uint32_t rest = count - done;
  for (std::uint32_t lane = 0; lane < rest; ++lane) {
    out[done + lane] = noiseOutputAhead(s, lane + 1);
  }
  generator.state = NOISE_JUMPS.multiplier[rest] * s + NOISE_JUMPS.increment[rest];
}

}  // namespace
