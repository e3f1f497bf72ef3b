// The DLL's noise through raw slots: blocks of every length on a thread the host made, each going
// on from where the last one left that thread's generator in the image's TLS block.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/abi/raw_instance.h"
#include "tests/support/host_threads.h"
#include "tests/support/oracle/signal_oracle.h"

namespace {

constexpr std::uint32_t kLongestBlock = 300;
constexpr std::size_t kGuardElements = 20;
constexpr double kMarker = 7.0;

TEST(Noise, EveryBlockLengthGoesOnWithTheThreadsOneSequence) {
  RawHost host;
  const RawInstance effect(host);
  effect.set<std::int32_t>(iface::PROP_SOURCE, 4);
  effect.set<double>(iface::PROP_AMPLITUDE, 1.0);
  // The test's own thread draws first; the new thread's sequence starts at the beginning all the
  // same.
  std::vector<double> before(kLongestBlock);
  effect.process(before.data(), iface::PIN_F64_BLOCK, kLongestBlock);

  runOnNewThread([&] {
    std::uint32_t state = oracle::FIRST_NOISE_STATE;
    for (std::uint32_t length = 1; length <= kLongestBlock; ++length) {
      SCOPED_TRACE(length);
      std::vector<double> expected;
      for (std::uint32_t i = 0; i < length; ++i) {
        expected.push_back(oracle::noise(1.0, oracle::nextNoise(state)));
      }
      expected.resize(length + kGuardElements, kMarker);
      std::vector<double> area(length + kGuardElements, kMarker);
      effect.process(area.data(), iface::PIN_F64_BLOCK, length);
      ASSERT_EQ(area, expected);
    }
    // A value pin draws the one output after them.
    double value = kMarker;
    effect.process(&value, iface::PIN_VALUE | iface::PIN_F64, 1);
    EXPECT_EQ(value, oracle::noise(1.0, oracle::nextNoise(state)));
  });
}

}  // namespace
