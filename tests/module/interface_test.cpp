/*
 * Drives a loaded instance through its interface and reads the host's side: answers sets what the
 * host returns for a code, calls records what reached it. The tests cover the slots that pass a
 * code to the host, first as the plug-in overrides them and then in their ZKEffect bodies, and the
 * slots that only return a default.
 */
#include <gtest/gtest.h>

#include "tests/interface/interface.h"
#include "tests/support/loaded_instance.h"

namespace {

class Interface : public LoadedInstance {};

TEST_F(Interface, SlotsSixToNineReturnTheHostsAnswer) {
  // The smallest int is written as a difference because 2147483648 does not fit in an int.
  const std::int32_t answers[] = {0, 1, -1, -2147483647 - 1, 2147483647};
  for (const std::int32_t answer : answers) {
    SCOPED_TRACE(answer);
    host.answers[iface::CB_CODE_129] = answer;
    host.answers[iface::CB_CODE_130] = answer;
    EXPECT_EQ(effect->sendCode129(), answer);
    EXPECT_EQ(effect->sendCode130(), answer);
    EXPECT_EQ(effect->forwardCode2(11, 12), answer);
    EXPECT_EQ(effect->forwardCode3(-13, 14), answer);
  }
}

TEST_F(Interface, APlugInSends129And130NeverTwoOrThree) {
  effect->sendCode129();
  effect->sendCode130();
  effect->forwardCode2(11, 12);
  effect->forwardCode3(-13, 14);
  const std::int32_t expectedCodes[] = {iface::CB_CODE_129, iface::CB_CODE_130, iface::CB_CODE_129,
                                        iface::CB_CODE_130};
  // ASSERT ends the test on a wrong count, before the loop indexes past the recorded calls.
  ASSERT_EQ(host.calls.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(host.calls[i].instance, effect);
    EXPECT_EQ(host.calls[i].code, expectedCodes[i]);
    EXPECT_EQ(host.calls[i].p1, 0);
    EXPECT_EQ(host.calls[i].p2, 0);
  }
}

TEST_F(Interface, BaseBodiesOfSlotsEightAndNineForwardTheirWords) {
  host.answers[iface::CB_CODE_2] = -5;
  host.answers[iface::CB_CODE_3] = 6;
  // The qualified name bypasses virtual dispatch and runs the base body, which sends code 2 with
  // both words; the plain call above sends 129 with zeros.
  EXPECT_EQ(effect->ZKEffect::forwardCode2(11, 12), -5);
  EXPECT_EQ(effect->ZKEffect::forwardCode3(-13, 14), 6);
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].code, iface::CB_CODE_2);
  EXPECT_EQ(host.calls[0].p1, 11);
  EXPECT_EQ(host.calls[0].p2, 12);
  EXPECT_EQ(host.calls[1].code, iface::CB_CODE_3);
  EXPECT_EQ(host.calls[1].p1, -13);
  EXPECT_EQ(host.calls[1].p2, 14);
}

TEST_F(Interface, InheritedSlotsKeepTheirDefaults) {
  EXPECT_EQ(effect->hook13(), 0);
  EXPECT_EQ(effect->hook14(7), 0);
  EXPECT_EQ(effect->hook15(1, 2, 3, 4, 5, 6, 7), 1);
  EXPECT_EQ(effect->hook16(1, 2), 1);
  EXPECT_EQ(effect->hook23(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), 0);
  effect->hook4();
  effect->hook17();
  effect->hook18();
  effect->hook21(1, 2, 3);
  // None of the nine calls may reach the host or change the instance's state.
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(effect->frame.sampleCounter, 0);
  EXPECT_EQ(effect->properties.frequency, 440.0);
}

}  // namespace
