/*
 * Checks byte by byte what the plug-in's output pin tells the host, and when. The fixture tests
 * load the plug-in through a recording host, call its entries and then look at the pin's state and
 * the recorded calls; the PinDescription tests pass an OutputPin of their own to the free
 * functions, with no host. Buffers to be written start out full of a marker, so a stray write or a
 * missing one shows up in the comparison. The case tables also try sides that are neither input
 * nor output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "host/pin_info.h"
#include "module/plugin.h"
#include "pin/output_pin.h"
#include "tests/interface/interface.h"
#include "tests/support/recording_host.h"

namespace {

// None of the bytes the tests expect to be written equals this value, so an untouched byte can't
// pass for a written one.
constexpr unsigned char kMarker = 0xA5;

class OutputPinEntries : public ::testing::Test {
 protected:
  // The length must be set before load(): the first case of the setBufferLength test relies on the
  // pin starting at 256. Clearing the calls afterwards leaves a test only those it causes itself.
  void SetUp() override {
    host.bufferLength = 256;
    host.sampleRate = 48000;
    effect = host.load();
    host.calls.clear();
  }
  RecordingHost host;
  PlugIn* effect = nullptr;
};

// A host-owned PinInfo with guard bytes after the fields the module knows.
struct GuardedPinInfo {
  PinInfo info;
  unsigned char guard[40];
};
using PinInfoBytes = std::array<unsigned char, sizeof(GuardedPinInfo)>;

PinInfoBytes markerBytes() {
  PinInfoBytes bytes;
  bytes.fill(kMarker);
  return bytes;
}

PinInfoBytes bytesOf(const GuardedPinInfo& record) {
  PinInfoBytes bytes;
  std::memcpy(bytes.data(), &record, bytes.size());
  return bytes;
}

// What the host should find: the marker everywhere but at the host's offsets 4, 8, 12 and 16.
PinInfoBytes describedBytes(std::uint8_t inputSide, std::int32_t length) {
  PinInfoBytes bytes = markerBytes();
  const std::int32_t flags = 2;
  std::memcpy(&bytes[4], &flags, 4);
  // A single byte: 9 to 11 keep the marker, so a side written as a 32-bit value would fail the
  // comparison.
  bytes[8] = inputSide;
  std::memcpy(&bytes[12], &length, 4);
  std::memcpy(&bytes[16], &length, 4);
  return bytes;
}

TEST_F(OutputPinEntries, GetNameWritesTheTwelveBytesOfTheDisplayName) {
  char name[24];
  std::memset(name, static_cast<char>(kMarker), sizeof name);
  effect->getName(name);
  // Nine letters and three zeros. A string comparison would stop at the first zero and miss the
  // other two.
  EXPECT_EQ(std::memcmp(name, "Quorvanel\0\0\0", 12), 0);
  for (std::size_t i = 12; i < sizeof name; ++i) {
    EXPECT_EQ(static_cast<unsigned char>(name[i]), kMarker) << "byte " << i;
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(OutputPinEntries, GetPinNameWritesOutOnTheOutputSideAloneAndIsAlwaysTrue) {
  const struct {
    std::int32_t pin;
    std::int32_t side;
    bool named;
  } cases[] = {{0, iface::SIDE_OUTPUT, true},
               {7, iface::SIDE_OUTPUT, true},
               {0, iface::SIDE_INPUT, false},
               {0, 2, false},
               {0, -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    unsigned char buffer[16];
    std::memset(buffer, kMarker, sizeof buffer);
    EXPECT_TRUE(effect->getPinName(c.pin, c.side, reinterpret_cast<char*>(buffer)));
    // Three letters and their terminator; for an unnamed side the loop below starts at 0 and
    // checks the whole buffer.
    const std::size_t written = c.named ? 4 : 0;
    if (c.named) {
      EXPECT_EQ(std::memcmp(buffer, "Out", 4), 0);
    }
    for (std::size_t i = written; i < sizeof buffer; ++i) {
      EXPECT_EQ(buffer[i], kMarker) << "byte " << i;
    }
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST(PinDescription, WritesItsFieldsPerSideAndNothingForOtherSides) {
  const OutputPin pin{256, 48000};
  const struct {
    std::int32_t side;
    std::int32_t result;
    PinInfoBytes expected;
  } cases[] = {{iface::SIDE_OUTPUT, 1, describedBytes(0, 256)},
               {iface::SIDE_INPUT, 0, describedBytes(1, 256)},
               {2, -1, markerBytes()},
               {-1, -1, markerBytes()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    GuardedPinInfo record;
    std::memset(&record, kMarker, sizeof record);
    // The result isn't a success flag: the input side gives 0 yet is described in full, and only
    // -1 goes with an untouched record.
    EXPECT_EQ(describePins(pin, c.side, &record.info), c.result);
    EXPECT_EQ(bytesOf(record), c.expected);
  }
}

// The cases share one plug-in, so their order matters: the second 512 on the output side is silent
// only because the one before it stored 512. Zero and negative lengths are stored and reported
// too.
TEST_F(OutputPinEntries, SetBufferLengthNotifiesOnceAfterStoringANewOutputLength) {
  const struct {
    std::int32_t length;
    std::int32_t side;
    std::int32_t stored;
    bool notified;
  } cases[] = {{256, iface::SIDE_OUTPUT, 256, false},
               {512, iface::SIDE_INPUT, 256, false},
               {512, 2, 256, false},
               {512, iface::SIDE_OUTPUT, 512, true},
               {512, iface::SIDE_OUTPUT, 512, false},
               {0, iface::SIDE_OUTPUT, 0, true},
               {-64, iface::SIDE_OUTPUT, -64, true}};
  std::vector<std::int32_t> lengthSeen;
  // Reads the pin while the host is being called, so a notification sent before the store would
  // record the old length, 256 rather than 512 in the fourth case.
  host.onCall = [&](const HostCall&) { lengthSeen.push_back(effect->outputPin.bufferLength); };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " on side " << c.side);
    host.calls.clear();
    lengthSeen.clear();
    effect->setBufferLength(c.length, c.side);
    EXPECT_EQ(effect->outputPin.bufferLength, c.stored);
    if (c.notified) {
      ASSERT_EQ(host.calls.size(), 1u);
      EXPECT_EQ(host.calls[0].instance, effect);
      EXPECT_EQ(host.calls[0].code, iface::CB_PROPERTY_CHANGED);
      EXPECT_EQ(host.calls[0].p1, iface::PROP_PIN_TYPE);
      EXPECT_EQ(host.calls[0].p2, 0);
      EXPECT_EQ(lengthSeen, std::vector<std::int32_t>{c.stored});
    } else {
      EXPECT_TRUE(host.calls.empty());
    }
  }
}

TEST_F(OutputPinEntries, GetPinInfoReportsTheNewBufferLength) {
  effect->setBufferLength(1024, iface::SIDE_OUTPUT);
  GuardedPinInfo record;
  std::memset(&record, kMarker, sizeof record);
  EXPECT_EQ(effect->getPinInfo(0, iface::SIDE_OUTPUT, &record.info), 1);
  EXPECT_EQ(bytesOf(record), describedBytes(0, 1024));
}

TEST(PinDescription, StoresNewOutputRatesAlone) {
  OutputPin pin{256, 48000};
  const struct {
    std::int32_t rate;
    std::int32_t side;
    std::int32_t stored;
  } cases[] = {{96000, iface::SIDE_OUTPUT, 96000},
               {44100, iface::SIDE_INPUT, 96000},
               {44100, 2, 96000},
               {96000, iface::SIDE_OUTPUT, 96000},
               {0, iface::SIDE_OUTPUT, 0},
               {-1, iface::SIDE_OUTPUT, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " on side " << c.side);
    storeSampleRate(pin, c.rate, c.side);
    EXPECT_EQ(pin.sampleRate, c.stored);
  }
  EXPECT_EQ(pin.bufferLength, 256);
}

TEST_F(OutputPinEntries, SetSampleRateTellsTheHostNothing) {
  effect->setSampleRate(96000, iface::SIDE_OUTPUT);
  EXPECT_EQ(effect->outputPin.sampleRate, 96000);
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
