/*
 * Calls slots 1 to 25 and the destructor straight from the interface table and checks how many
 * bytes each removes from the stack. Further tests check what the inherited slots return and what
 * the two forwarding slots send to the callback. The fixture supplies a zeroed pin and writable
 * buffers for the slots that take addresses, and empties the call log after loading so that only a
 * test's own calls are counted.
 */
#include <gtest/gtest.h>

#include "tests/abi/raw_module.h"

namespace {

class Slots : public ::testing::Test {
 protected:
  void SetUp() override {
    instance = host.load(0, 0);
    ASSERT_NE(instance, 0u);
    std::memset(pin, 0, sizeof pin);  // a pin with no sample area
    outputs[0] = address(pin);
    RawHost::calls.clear();
  }
  void TearDown() override { host.unload(instance); }

  RawHost host;
  std::uint32_t instance = 0;
  std::uint8_t pin[60];
  std::uint32_t outputs[1];
  std::uint8_t buffer[600] = {};
  std::int32_t intValue = 0;
  double doubleValue = 0.0;
};

// Every stdcall slot removes the instance and its argument words, whatever ECX holds, called on a
// stack that is 4 modulo 16; so does the thiscall destructor its flags word.
TEST_F(Slots, EachSlotRemovesItsOwnArgumentsOnAStackFourModuloSixteen) {
  // The declared ids run from 0 to 8, so slots 10, 11 and 24 are called here without naming a real
  // property.
  const std::uint32_t unknownId = 99;
  const struct {
    std::uint32_t slot;
    std::vector<std::uint32_t> arguments;
  } cases[] = {
      {1, {address(buffer)}},
      {2, {}},
      {3, {0u, address(outputs), 0u}},
      {4, {}},
      {5, {0u, 0u, address(buffer)}},
      {6, {}},
      {7, {}},
      {8, {1u, 2u}},
      {9, {1u, 2u}},
      {10, {unknownId, address(&intValue), 0u}},
      {11, {unknownId, address(buffer)}},
      {12, {0u, 5u, address(buffer)}},
      {13, {}},
      {14, {1u}},
      {15, {1u, 2u, 3u, 4u, 5u, 6u, 7u}},
      {16, {1u, 2u}},
      {17, {}},
      {18, {}},
      {19, {48000u, 0u}},
      {20, {256u, 0u}},
      {21, {1u, 2u, 3u}},
      {22, {0u, 0u, address(pin)}},
      {23, {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}},
      {24, {1u, 1u, unknownId, address(&doubleValue)}},
      {25, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    std::vector<std::uint32_t> words{instance};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    // Asserted before the call, because a stdcall function pops a fixed number of words whatever
    // the caller pushed. Slot 15 has 7 argument words, so with the instance it must remove 4 x 8 =
    // 32 bytes.
    ASSERT_EQ(c.arguments.size(), iface::SLOTS[c.slot].argumentWords);
    const RawResult result = callStdcall(slotFunction(instance, c.slot), words);
    EXPECT_EQ(result.bytesRemoved, 4u * words.size());
    EXPECT_EQ(result.stackAtCall % 16u, 4u);
  }

  // The destructor gets an instance of its own, since TearDown still has to unload the fixture's.
  const std::uint32_t ended = host.load(0, 0);
  ASSERT_NE(ended, 0u);
  const RawResult destroyed = callThiscall(slotFunction(ended, iface::SLOT_DESTROY), ended, {1u});
  // The instance travels in ECX here, so it adds no word to the bytes removed.
  EXPECT_EQ(destroyed.bytesRemoved, 4u * iface::SLOTS[iface::SLOT_DESTROY].argumentWords);
  EXPECT_EQ(destroyed.stackAtCall % 16u, 4u);
}

TEST_F(Slots, InheritedSlotsReturnTheirDefaults) {
  const struct {
    std::uint32_t slot;
    std::vector<std::uint32_t> arguments;
    std::uint32_t result;
  } cases[] = {
      {13, {}, 0u},
      {14, {7u}, 0u},
      {15, {1u, 2u, 3u, 4u, 5u, 6u, 7u}, 1u},
      {16, {1u, 2u}, 1u},
      {23, {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}, 0u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    std::vector<std::uint32_t> words{instance};
    words.insert(words.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(callStdcall(slotFunction(instance, c.slot), words).eax, c.result);
  }
  // These defaults must be answered without asking the host anything.
  EXPECT_TRUE(RawHost::calls.empty());
}

TEST_F(Slots, SlotsEightAndNineSendTheirCodesThroughTheCallback) {
  // A negative answer shows that all 32 bits come back: -12345 is 4294954951 as an unsigned word.
  RawHost::answer129 = -12345;
  const RawResult forwarded =
      callStdcall(slotFunction(instance, iface::SLOT_FORWARD_CODE_2), {instance, 77u, 88u});
  EXPECT_EQ(forwarded.eax, static_cast<std::uint32_t>(-12345));
  callStdcall(slotFunction(instance, iface::SLOT_FORWARD_CODE_3), {instance, 77u, 88u});
  ASSERT_EQ(RawHost::calls.size(), 2u);
  EXPECT_EQ(RawHost::calls[0].instance, instance);
  EXPECT_EQ(RawHost::calls[0].code, iface::CB_CODE_129);
  // The 77 and 88 given to the slot are not passed on; the callback receives zeros in their place.
  EXPECT_EQ(RawHost::calls[0].p1, 0);
  EXPECT_EQ(RawHost::calls[0].p2, 0u);
  EXPECT_EQ(RawHost::calls[1].code, iface::CB_CODE_130);
  // The answer is static, so a later test's host would otherwise inherit it.
  RawHost::answer129 = 0;
}

}  // namespace
