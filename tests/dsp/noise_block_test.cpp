// The noise drawn a block at a time, by lanes jumped ahead, against the generator's definition
// stepped one output at a time: every block length, from states across the whole range.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "dsp/frame.h"
#include "dsp/frame_variants.h"
#include "dsp/noise.h"
#include "dsp/thread_noise.h"
#include "tests/interface/interface.h"
#include "tests/support/frame_variant_param.h"
#include "tests/support/fresh_thread.h"
#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/test_pin.h"

namespace {

constexpr std::uint32_t LONGEST_BLOCK = 300;

// Where a block starts: 0 and the initial state, the middle, the states just below the wrap of
// 2^32, and a few drawn at random.
std::vector<std::uint32_t> startingStates() {
  std::vector<std::uint32_t> states = {0u, 1u, 0x80000000u, 0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFFFu};
  std::mt19937 random(20261231u);
  for (int i = 0; i < 4; ++i) {
    states.push_back(static_cast<std::uint32_t>(random()));
  }
  return states;
}

// count outputs from the state one step at a time, by the oracle; the state is left after them.
std::vector<std::int32_t> oneAtATime(std::uint32_t& state, std::uint32_t count) {
  std::vector<std::int32_t> outputs;
  for (std::uint32_t i = 0; i < count; ++i) {
    outputs.push_back(oracle::nextNoise(state));
  }
  return outputs;
}

TEST(NoiseBlock, EveryLengthGivesTheOneStepSequenceAndLeavesTheStateAfterIt) {
  constexpr std::int32_t UNWRITTEN = -1;
  constexpr std::uint32_t GUARD = 20;
  for (const std::uint32_t start : startingStates()) {
    for (std::uint32_t length = 0; length <= LONGEST_BLOCK; ++length) {
      SCOPED_TRACE(testing::Message() << "state " << start << ", length " << length);
      std::uint32_t expectedState = start;
      std::vector<std::int32_t> expected = oneAtATime(expectedState, length);
      expected.resize(length + GUARD, UNWRITTEN);

      NoiseGenerator generator{start};
      std::vector<std::int32_t> out(length + GUARD, UNWRITTEN);
      drawNoise(generator, out.data(), length);

      ASSERT_EQ(out, expected);
      ASSERT_EQ(generator.state, expectedState);
    }
  }
}

enum class Type { i16, i32, f32, f64 };

// A pin of the frame: its flags, the type its area ends up holding, how many of the call's draws
// come before the ones that area holds, and how many the call draws in all, as multiples of the
// block's length (plus one for a value branch).
struct NoisePin {
  std::int32_t flags;
  Type type;
  std::uint32_t blocksBefore;
  std::uint32_t blocksDrawn;
  std::uint32_t valuesDrawn;
};

constexpr NoisePin NOISE_PINS[] = {
    {iface::PIN_F64_BLOCK, Type::f64, 0, 1, 0},
    {iface::PIN_STREAM | iface::PIN_I32, Type::i32, 0, 1, 0},
    {iface::PIN_STREAM | iface::PIN_I16, Type::i16, 0, 1, 0},
    {iface::PIN_STREAM | iface::PIN_F32, Type::f32, 0, 1, 0},
    {iface::PIN_VALUE | iface::PIN_F64, Type::f64, 0, 0, 1},
    // Two block branches, each drawing on from where the other left the generator.
    {iface::PIN_F64_BLOCK | iface::PIN_STREAM | iface::PIN_F64, Type::f64, 1, 2, 0},
};

bool storedAs(const TestPin& pin, Type type, std::size_t index, double v) {
  switch (type) {
    case Type::i16:
      return pin.element<std::int16_t>(index) == oracle::int16Element(v);
    case Type::i32:
      return pin.element<std::int32_t>(index) == oracle::int32Element(v);
    case Type::f32:
      return pin.element<float>(index) == oracle::floatElement(v);
    case Type::f64:
      return pin.element<double>(index) == v;
  }
  return false;
}

class NoiseBlockFrame : public ::testing::TestWithParam<InstructionSet> {};

// Each variant of the frame draws from the calling thread's generator as it stands and keeps it
// where the block left it, for every length and pin, from every starting state.
TEST_P(NoiseBlockFrame, DrawsEveryLengthFromTheThreadsGeneratorAndKeepsItsState) {
  const FrameWriter variant = frameWriterFor(GetParam());
  if (variant == nullptr) {
    GTEST_SKIP() << "the " << frameVariantName(GetParam()) << " frame: not on this processor";
  }
  constexpr double AMPLITUDE = 16384.0;
  // The level of every output, by the oracle.
  std::vector<double> levels;
  for (std::int32_t r = 0; r <= 32767; ++r) {
    levels.push_back(oracle::noise(AMPLITUDE, r));
  }
  const Tone tone{440.0, AMPLITUDE, 48000.0, 10.0, 10.0};

  onFreshThread([&] {
    FrameState frame;
    frame.writer = variant;
    for (const NoisePin& p : NOISE_PINS) {
      for (const std::uint32_t start : startingStates()) {
        for (std::uint32_t length = 1; length <= LONGEST_BLOCK; ++length) {
          SCOPED_TRACE(testing::Message()
                       << "flags " << p.flags << ", state " << start << ", length " << length);
          std::uint32_t expectedState = start;
          oneAtATime(expectedState, p.blocksBefore * length);
          const std::vector<std::int32_t> held =
              oneAtATime(expectedState, p.valuesDrawn + (p.blocksDrawn - p.blocksBefore) * length);

          TestPin pin(p.flags, static_cast<std::int32_t>(length), std::size_t{8} * length);
          storeThreadNoise(NoiseGenerator{start});
          writeFrame(frame, Waveform::noise, tone, pin.record());

          ASSERT_EQ(loadThreadNoise().state, expectedState);
          for (std::size_t i = 0; i < held.size(); ++i) {
            ASSERT_TRUE(storedAs(pin, p.type, i, levels[static_cast<std::size_t>(held[i])])) << i;
          }
          const std::size_t width = p.type == Type::i16 ? 2u : (p.type == Type::f64 ? 8u : 4u);
          ASSERT_TRUE(pin.markerFrom(width * held.size()));
          ASSERT_EQ(frame.sampleCounter, 0);
        }
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Variants, NoiseBlockFrame, everyFrameVariant(), FrameVariantName());

}  // namespace
