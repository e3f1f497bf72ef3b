// Once the properties are declared, what an adapter calls from another host's audio thread
// allocates nothing and takes no lock: processing, edits with their callbacks, and reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/interface/interface.h"
#include "tests/support/realtime_probe.h"

namespace {

TEST(RealTime, ProcessingEditsAndReadsAllocateNothingAndTakeNoLock) {
  if (!realtime_probe::countsAllocations()) {
    GTEST_SKIP() << "AddressSanitizer replaces the allocator; counted in the other builds";
  }
  SubstituteHost host(modulePath, HostSettings{});
  std::int32_t area[256];
  double frequency = 1234.5;
  double amplitude = 1000.0;
  double pitch[3] = {5.0, 2.0, 10.0};
  std::int32_t on = 1;
  std::int32_t sources[] = {iface::SRC_SAW, iface::SRC_NOISE, iface::SRC_SINE};
  PinRecord pinType{};
  pinType.formatFlags = iface::PIN_STREAM | iface::PIN_I32;
  double readBack[3];
  PinRecord pinBack{};
  const std::string modIndexName = "Modulation Index";

  realtime_probe::start();
  const bool accepted = host.proposePinFormat(iface::PIN_STREAM | iface::PIN_I16);
  host.process();
  host.trySet(iface::PROP_FREQUENCY, &frequency);
  host.trySet(iface::PROP_PITCH, pitch);
  host.trySet(iface::PROP_AMPLITUDE, &amplitude);
  host.trySet(iface::PROP_FM_ENABLE, &on);  // two updates
  for (std::int32_t& source : sources) {
    host.trySet(iface::PROP_SOURCE, &source);  // three updates each, and modulation off once
  }
  host.trySet(iface::PROP_FREQUENCY, &frequency);
  host.trySet(iface::PROP_MUTE, &on);
  host.trySet(iface::PROP_PIN_TYPE, &pinType);
  host.processInto(area, 256);
  host.read(iface::PROP_PITCH, readBack);
  host.read(iface::PROP_PIN_TYPE, &pinBack);
  const EditResult refused = host.trySet(modIndexName, &amplitude);
  const ProbeCounts counts = realtime_probe::stop();

  EXPECT_TRUE(accepted);
  EXPECT_EQ(refused, EditResult::notEditable);  // the saw switched modulation off
  EXPECT_EQ(pinBack.formatFlags, iface::PIN_STREAM | iface::PIN_I32);
  EXPECT_EQ(counts.allocations, 0);
  EXPECT_EQ(counts.locks, 0);
  EXPECT_EQ(host.unknownCodeCount(), 0);
}

}  // namespace
