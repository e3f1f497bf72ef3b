/*
 * Checks through whole plug-in instances that noise comes from one generator per thread. Tests
 * draw inside onFreshThread, where the sequence is known to start at its initial state, and
 * compare with the oracle's outputs counted from there. Instances on a thread therefore continue
 * each other's sequence, and a draw moves it on even at zero amplitude. The frame's sample counter
 * has no part in noise and must keep its value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/interface/interface.h"
#include "tests/support/fresh_thread.h"
#include "tests/support/loaded_instance.h"
#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/test_pin.h"

namespace {

class NoiseFrame : public LoadedInstance {
 protected:
  void SetUp() override {
    // The base class goes first because effect, set up by it, is used on the next lines.
    LoadedInstance::SetUp();
    effect->properties.source = iface::SRC_NOISE;
    effect->properties.amplitude = 1.0;
  }
  // The tests must end without recorded host calls: producing noise does not call the host.
  void TearDown() override { EXPECT_TRUE(host.calls.empty()); }

  // Draws count doubles through a block pin of the instance.
  static std::vector<double> draw(PlugIn& instance, std::int32_t count) {
    // Doubles keep the noise value unrounded, and a block pin takes one output per element, so a
    // draw moves the calling thread's generator on by count.
    TestPin pin(iface::PIN_F64_BLOCK, count, static_cast<std::size_t>(count) * 8);
    pin.processOn(instance);
    std::vector<double> values;
    for (std::int32_t i = 0; i < count; ++i) {
      values.push_back(pin.element<double>(static_cast<std::size_t>(i)));
    }
    return values;
  }

  // The noise values of the generator's outputs first to first + count - 1 from a fresh thread.
  static std::vector<double> expected(double amplitude, int first, int count) {
    // The outputs before first are generated and dropped, since the state can be reached only by
    // stepping: expected(1.0, 2, 2) steps four times and returns outputs 2 and 3.
    std::uint32_t state = 1;
    std::vector<double> values;
    for (int k = 0; k < first + count; ++k) {
      const std::int32_t r = oracle::nextNoise(state);
      if (k >= first) {
        values.push_back(oracle::noise(amplitude, r));
      }
    }
    return values;
  }
};

TEST_F(NoiseFrame, AFreshThreadStartsTheSequenceAtTheInitialState) {
  std::vector<double> values;
  onFreshThread([&] { values = draw(*effect, 5); });
  ASSERT_EQ(values.size(), 5u);
  // A literal value ties the sequence and its scaling down independently of the oracle.
  EXPECT_EQ(values[0], -0.9974974822229682);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(values[i], oracle::noise(1.0, oracle::FIRST_NOISE[i])) << i;
  }
  // Another fresh thread starts again, whatever this thread drew before.
  draw(*effect, 3);
  std::vector<double> again;
  onFreshThread([&] { again = draw(*effect, 1); });
  EXPECT_EQ(again, expected(1.0, 0, 1));
}

TEST_F(NoiseFrame, InstancesOnOneThreadShareOneSequence) {
  PlugIn* other = host.load();
  other->properties.source = iface::SRC_NOISE;
  other->properties.amplitude = 1.0;
  // Drops what was recorded up to here, including by loading the second instance, so that TearDown
  // judges the drawing alone.
  host.calls.clear();
  std::vector<double> a1, b, a2;
  // The three draws must share one thread to share the sequence: the first takes outputs 0 and 1,
  // the other instance 2 and 3, and the first goes on with 4.
  onFreshThread([&] {
    a1 = draw(*effect, 2);
    b = draw(*other, 2);
    a2 = draw(*effect, 1);
  });
  EXPECT_EQ(a1, expected(1.0, 0, 2));
  EXPECT_EQ(b, expected(1.0, 2, 2));
  EXPECT_EQ(a2, expected(1.0, 4, 1));
}

TEST_F(NoiseFrame, ZeroAmplitudeGivesZerosAndStillAdvances) {
  std::vector<double> silent, next;
  onFreshThread([&] {
    effect->properties.amplitude = 0.0;
    silent = draw(*effect, 3);
    effect->properties.amplitude = 1.0;
    next = draw(*effect, 1);
  });
  // Negative zero compares equal to 0.0, so the sign of the zeros is left open.
  EXPECT_EQ(silent, std::vector<double>(3, 0.0));
  EXPECT_EQ(next, expected(1.0, 3, 1));
}

TEST_F(NoiseFrame, BranchesDrawInTheirOrderAndTheCounterNeverMoves) {
  effect->frame.sampleCounter = 1234;
  TestPin pin(
      iface::PIN_F64_BLOCK | iface::PIN_STREAM | iface::PIN_F64 | iface::PIN_VALUE | iface::PIN_F64,
      2, 16);
  std::vector<double> after;
  onFreshThread([&] {
    pin.processOn(*effect);  // branch 1 draws outputs 0 and 1, branch 5 2 and 3, branch 9 4
    after = draw(*effect, 1);
  });
  // Element 0 was written three times and keeps output 4 from the value branch; element 1 keeps
  // output 3 from the second block.
  EXPECT_EQ(pin.element<double>(0), expected(1.0, 4, 1)[0]);
  EXPECT_EQ(pin.element<double>(1), expected(1.0, 3, 1)[0]);
  EXPECT_EQ(after, expected(1.0, 5, 1));
  EXPECT_EQ(effect->frame.sampleCounter, 1234);
}

TEST_F(NoiseFrame, EveryFormatTakesTheValuesAndKeepsTheCounter) {
  const std::int32_t flagSets[] = {
      iface::PIN_STREAM | iface::PIN_I16, iface::PIN_STREAM | iface::PIN_I32,
      iface::PIN_STREAM | iface::PIN_F32, iface::PIN_VALUE | iface::PIN_I16,
      iface::PIN_VALUE | iface::PIN_F64,  iface::PIN_VALUE};
  for (const std::int32_t flags : flagSets) {
    SCOPED_TRACE(flags);
    // Set again for each flag set, because the lambda below lowers it to 1.0 for the probing draw.
    effect->properties.amplitude = 16384.0;
    effect->frame.sampleCounter = -7;
    TestPin pin(flags, 4, 32);
    std::vector<double> next;
    // A new thread per flag set restarts the sequence, so the output reached afterwards tells how
    // many the two calls drew.
    onFreshThread([&] {
      pin.processOn(*effect);
      pin.processOn(*effect);
      effect->properties.amplitude = 1.0;
      next = draw(*effect, 1);
    });
    const bool value = (flags & iface::PIN_VALUE) != 0;
    // A value flag without a type draws nothing, a typed value pin draws 1 and a block 4. The area
    // holds the second call's values, so a block is compared with outputs 4 to 7 and the probing
    // draw then gets output 8.
    const int perCall = (flags & ~iface::PIN_VALUE) == 0 ? 0 : (value ? 1 : 4);
    const std::vector<double> second = expected(16384.0, perCall, perCall);
    for (int i = 0; i < perCall; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      const double v = second[at];
      if ((flags & iface::PIN_I16) != 0) {
        EXPECT_EQ(pin.element<std::int16_t>(at), oracle::int16Element(v));
      } else if ((flags & iface::PIN_I32) != 0) {
        EXPECT_EQ(pin.element<std::int32_t>(at), oracle::int32Element(v));
      } else if ((flags & iface::PIN_F32) != 0) {
        EXPECT_EQ(pin.element<float>(at), oracle::floatElement(v));
      } else {
        EXPECT_EQ(pin.element<double>(at), v);
      }
    }
    if (perCall == 0) {
      EXPECT_TRUE(pin.markerFrom(0));
    }
    EXPECT_EQ(next, expected(1.0, 2 * perCall, 1));
    EXPECT_EQ(effect->frame.sampleCounter, -7);
  }
}

// Resetting an instance must not restart a sequence that other instances on the thread also draw
// from, so the next draw is output 1 and not output 0 again.
TEST_F(NoiseFrame, ResetLeavesTheGeneratorAlone) {
  std::vector<double> first, second;
  onFreshThread([&] {
    first = draw(*effect, 1);
    effect->reset();
    second = draw(*effect, 1);
  });
  EXPECT_EQ(first, expected(1.0, 0, 1));
  EXPECT_EQ(second, expected(1.0, 1, 1));
}

}  // namespace
