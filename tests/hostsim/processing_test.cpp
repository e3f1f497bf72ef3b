// Processing cycles through the host's pin record, values against the source formulas.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/interface/interface.h"
#include "tests/support/oracle/signal_oracle.h"

namespace {

// Runs processing cycles through a substitute host and checks the elements left in its sample area
// against the signal oracle, or against zero when muted. Each test builds its own host, sets a pin
// format or properties where it needs them, processes, and reads the area with elementOf, whose
// element type must match the format the pin holds. The module's sample counter carries on between
// calls, so an expected value depends on how many elements were produced before it.
template <typename Element>
Element elementOf(const void* area, std::size_t index) {
  Element value;
  // The area is untyped bytes, so the element is copied out rather than read through a cast
  // pointer. The index counts elements: index 3 of an int16 area reads bytes 6 and 7.
  std::memcpy(&value, static_cast<const std::uint8_t*>(area) + index * sizeof(Element),
              sizeof value);
  return value;
}

TEST(Processing, Int16CyclesFollowOneAnotherAtTheDefaultSine) {
  SubstituteHost host(modulePath, HostSettings{});
  ASSERT_TRUE(host.proposePinFormat(iface::PIN_STREAM | iface::PIN_I16));
  for (int cycle = 0; cycle < 3; ++cycle) {
    host.process();
    for (std::size_t i = 0; i < 256; ++i) {
      // Element 5 of cycle 2 is n = 517, so a phase that restarted with each block would fail from
      // the second cycle on.
      const double n = static_cast<double>(cycle * 256 + static_cast<int>(i));
      const double v = oracle::plainSine(440.0, 16384.0, 48000.0, n);
      ASSERT_EQ(elementOf<std::int16_t>(host.samples(), i), oracle::int16Element(v))
          << "cycle " << cycle << " element " << i;
    }
  }
}

TEST(Processing, The24BitWidthGivesTheModuleItsLargerDefaultAmplitude) {
  SubstituteHost host(modulePath, HostSettings{128, 44100, 24});
  double amplitude = 0.0;
  ASSERT_TRUE(host.read(iface::PROP_AMPLITUDE, &amplitude));
  // Half of the 32-bit full scale, 2147483392 / 2. The 16-bit width gives 16384.
  EXPECT_EQ(amplitude, 1073741696.0);
  host.process();
  for (std::size_t i = 0; i < 128; ++i) {
    ASSERT_EQ(elementOf<double>(host.samples(), i),
              oracle::plainSine(440.0, amplitude, 44100.0, static_cast<double>(i)))
        << i;
  }
}

TEST(Processing, AValuePinGetsOneElementPerCycle) {
  SubstituteHost host(modulePath, HostSettings{});
  ASSERT_TRUE(host.proposePinFormat(iface::PIN_VALUE | iface::PIN_F64));
  double amplitude = 0.5;
  ASSERT_EQ(host.trySet(iface::PROP_AMPLITUDE, &amplitude), EditResult::applied);
  for (int cycle = 0; cycle < 4; ++cycle) {
    host.process();
    // The oracle takes the cycle number itself, not cycle * 256, because a value pin moves on by
    // one element per cycle.
    EXPECT_EQ(elementOf<double>(host.samples(), 0),
              oracle::plainSineValuePin(440.0, 0.5, 48000.0, cycle));
  }
}

TEST(Processing, ACallersAreaIsFilledWithoutTouchingTheHeldPin) {
  SubstituteHost host(modulePath, HostSettings{});
  ASSERT_TRUE(host.proposePinFormat(iface::PIN_STREAM | iface::PIN_I32));
  std::int32_t saw = iface::SRC_SAW;
  double frequency = 1000.0;
  ASSERT_EQ(host.trySet(iface::PROP_SOURCE, &saw), EditResult::applied);
  ASSERT_EQ(host.trySet(iface::PROP_FREQUENCY, &frequency), EditResult::applied);
  std::vector<std::int32_t> area(10 + 4, 0x5A5A5A5A);
  host.processInto(area.data(), 10);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(area[i], oracle::int32Element(
                           oracle::sawtooth(1000.0, 16384.0, 48000.0, static_cast<double>(i))));
  }
  // The first element past the ten requested still holds the fill pattern, so the module kept to
  // the given count.
  EXPECT_EQ(area[10], 0x5A5A5A5A);
  EXPECT_EQ(host.pin().sampleCount, 256);
  EXPECT_EQ(host.pin().data, host.samples());

  // The counter went on by 10; a reset starts again at 0.
  host.process();
  EXPECT_EQ(elementOf<std::int32_t>(host.samples(), 0),
            oracle::int32Element(oracle::sawtooth(1000.0, 16384.0, 48000.0, 10.0)));
  host.reset();
  host.process();
  EXPECT_EQ(elementOf<std::int32_t>(host.samples(), 0), 0);
}

TEST(Processing, MuteClearsTheBlock) {
  SubstituteHost host(modulePath, HostSettings{});
  ASSERT_TRUE(host.proposePinFormat(iface::PIN_STREAM | iface::PIN_F32));
  // A cycle with sound first, so that the zeros below must come from the muted cycle and not from
  // an untouched area.
  host.process();
  std::int32_t on = 1;
  ASSERT_EQ(host.trySet("Mute", &on), EditResult::applied);
  host.process();
  for (std::size_t i = 0; i < 256; ++i) {
    ASSERT_EQ(elementOf<float>(host.samples(), i), 0.0f) << i;
  }
}

}  // namespace
