/*
 * Runs process and reset on a loaded instance and compares the pin's contents and the sample
 * counter with the oracle. A test writes properties and counter straight into the instance, passes
 * a TestPin through process and reads the elements back. The counter is the time base shared by
 * successive calls: element i of a block has the index counter + i, and the counter moves on by
 * one for each element computed. Results are compared for exact equality, so the oracle has to
 * repeat the order of evaluation too.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/interface/interface.h"
#include "tests/support/loaded_instance.h"
#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/test_pin.h"

namespace {

// process and reset as the host calls them: the waveform chosen from Source and Enable FM, mute,
// the early returns and the time base.
class Processing : public LoadedInstance {
 protected:
  // Neither process nor reset ever calls the host.
  void TearDown() override { EXPECT_TRUE(host.calls.empty()); }

  // Leaves mute, the FM properties and the counter alone; a test that depends on them sets them
  // itself.
  void setTone(std::int32_t source, double f, double a) {
    effect->properties.source = source;
    effect->properties.frequency = f;
    effect->properties.amplitude = a;
  }
  double fs() const { return effect->outputPin.sampleRate; }
};

TEST_F(Processing, ModulationIsOnExactlyWhenEnableFmIsOne) {
  const double f = 440.0, a = 16384.0, fm = 31.0, index = 2.5;
  const std::int32_t start = 4321;
  // The values 2 and -1 are non-zero and must still give the plain sine.
  for (const std::int32_t fmEnabled : {0, 1, 2, -1}) {
    SCOPED_TRACE(fmEnabled);
    setTone(iface::SRC_SINE, f, a);
    effect->properties.fmEnabled = fmEnabled;
    effect->properties.modFrequency = fm;
    effect->properties.modIndex = index;
    effect->frame.sampleCounter = start;
    // The flags ask for both a block and a single value. The block takes indices 4321 to 4323,
    // then the value at 4324 overwrites element 0, and the counter ends at 4325.
    TestPin pin(iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_F64, 3, 3 * 8);
    pin.processOn(*effect);
    // Elements 1 and 2 come from the block; element 0 from the value branch that follows it.
    for (std::int32_t i = 1; i < 3; ++i) {
      const double n = start + i;
      EXPECT_EQ(pin.element<double>(static_cast<std::size_t>(i)),
                fmEnabled == 1 ? oracle::fmSine(f, a, fm, index, fs(), n)
                               : oracle::plainSine(f, a, fs(), n));
    }
    // The plain sine has its own oracle function for the value branch, which multiplies in another
    // order than the block; the FM sine uses one function for both.
    const double n = start + 3;
    EXPECT_EQ(pin.element<double>(0), fmEnabled == 1 ? oracle::fmSine(f, a, fm, index, fs(), n)
                                                     : oracle::plainSineValuePin(f, a, fs(), n));
    EXPECT_EQ(effect->frame.sampleCounter, start + 4);
  }
}

TEST_F(Processing, AfterUnmutingASineContinuesWhereItStopped) {
  setTone(iface::SRC_SINE, 440.0, 16384.0);
  effect->frame.sampleCounter = 300;
  effect->properties.mute = 1;
  TestPin pin(iface::PIN_STREAM | iface::PIN_I16, 256, 512);
  // The muted pass must leave the counter at 300, so that the next pass covers the indices 300 to
  // 555.
  pin.processOn(*effect);
  effect->properties.mute = 0;
  pin.processOn(*effect);
  for (std::size_t i = 0; i < 256; ++i) {
    const double v = oracle::plainSine(440.0, 16384.0, fs(), 300.0 + static_cast<double>(i));
    EXPECT_EQ(pin.element<std::int16_t>(i), oracle::int16Element(v));
  }
  EXPECT_EQ(effect->frame.sampleCounter, 300 + 256);
}

TEST_F(Processing, EarlyReturnsWriteNothingAndKeepTheCounter) {
  // Both mute states, because a rate of zero or less returns before mute is looked at: even a
  // muted pin is not cleared.
  for (const std::int32_t mute : {0, 1}) {
    for (const std::int32_t rate : {0, -48000, -1}) {
      SCOPED_TRACE(testing::Message() << "mute " << mute << " rate " << rate);
      effect->properties.mute = mute;
      effect->outputPin.sampleRate = rate;
      effect->frame.sampleCounter = 12;
      TestPin pin(iface::PIN_F64_BLOCK, 4, 32);
      EXPECT_EQ(pin.processOn(*effect), 1);
      EXPECT_TRUE(pin.markerFrom(0));
      EXPECT_EQ(effect->frame.sampleCounter, 12);
    }
    // With a valid rate again, the null data or null pin is the one remaining reason to return
    // early. The counter still holds 12 from the loop above.
    effect->outputPin.sampleRate = 48000;
    TestPin nullData(iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_F64, 4, 32);
    nullData.record().data = nullptr;
    EXPECT_EQ(nullData.processOn(*effect), 1);
    EXPECT_EQ(effect->process(0, nullptr, 0), 1);
    PinRecord* noPin[1] = {nullptr};
    EXPECT_EQ(effect->process(0, noPin, 0), 1);
    EXPECT_EQ(effect->frame.sampleCounter, 12);
  }
}

TEST_F(Processing, AnUnknownSourceWritesNothing) {
  for (const std::int32_t source : {5, -1, 100}) {
    SCOPED_TRACE(source);
    setTone(source, 440.0, 1.0);
    effect->frame.sampleCounter = 3;
    TestPin pin(iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_F64, 4, 32);
    EXPECT_EQ(pin.processOn(*effect), 1);
    EXPECT_TRUE(pin.markerFrom(0));
    EXPECT_EQ(effect->frame.sampleCounter, 3);
  }
}

TEST_F(Processing, ResetRestartsTheTimeBaseAndWritesNothing) {
  setTone(iface::SRC_SINE, 440.0, 16384.0);
  TestPin pin(iface::PIN_F64_BLOCK, 4, 32);
  pin.processOn(*effect);
  pin.processOn(*effect);
  // Two blocks of four elements, so reset has a non-zero counter to clear.
  ASSERT_EQ(effect->frame.sampleCounter, 8);
  TestPin untouched(iface::PIN_F64_BLOCK, 4, 32);
  effect->reset();
  EXPECT_EQ(effect->frame.sampleCounter, 0);
  EXPECT_TRUE(untouched.markerFrom(0));
  pin.processOn(*effect);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pin.element<double>(i),
              oracle::plainSine(440.0, 16384.0, fs(), static_cast<double>(i)));
  }
}

TEST_F(Processing, MuteClearsThePinForEverySourceAndKeepsTheCounter) {
  // The bytes column is the length mute must clear. In the first case the 8-byte format wins over
  // the 16-bit one, 3 * 8 = 24; a value pin clears one element whatever its count; and the block
  // flag wins over the value flag, 4 * 8 = 32.
  const struct {
    std::int32_t flags;
    std::int32_t count;
    std::size_t bytes;
  } cases[] = {
      {iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_F64, 3, 24},
      {iface::PIN_VALUE | iface::PIN_F32, 4, 4},
      {iface::PIN_VALUE | iface::PIN_F64_BLOCK, 4, 32},
  };
  // Source 5 is unknown and would write nothing when unmuted, yet mute clears its pin like the
  // others.
  for (const std::int32_t source : {iface::SRC_SINE, iface::SRC_NOISE, 5}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "flags " << c.flags << " count " << c.count << " source " << source);
      setTone(source, 440.0, 1000.0);
      effect->properties.mute = 1;
      effect->frame.sampleCounter = 77;
      TestPin pin(c.flags, c.count, 512);
      EXPECT_EQ(pin.processOn(*effect), 1);
      EXPECT_EQ(pin.changedPrefix(), c.bytes);
      EXPECT_TRUE(pin.markerFrom(c.bytes));
      EXPECT_EQ(effect->frame.sampleCounter, 77);
    }
  }
}

}  // namespace
