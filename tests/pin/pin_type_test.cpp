/*
 * Checks which format flags the output pin accepts and the exact exchange with the host that
 * follows. The same two flag lists drive the bare predicate and the plug-in's entries
 * acceptPinType and requestPinType. An accepted proposal leads to two host calls in a fixed order,
 * the type being set and then reported as changed; a refused one, or a request for a side other
 * than the output, leads to none.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pin/format_acceptance.h"
#include "tests/interface/interface.h"
#include "tests/support/loaded_instance.h"

namespace {

constexpr unsigned char kMarker = 0xC3;

class PinType : public LoadedInstance {
 protected:
  // A host-owned record, filled with a marker but for the format flags.
  static PinRecord proposalWith(std::int32_t formatFlags) {
    PinRecord proposal;
    std::memset(&proposal, kMarker, sizeof proposal);
    proposal.formatFlags = formatFlags;
    return proposal;
  }

  void expectAcceptedAsProposed(const PinRecord& proposal) {
    // A failed ASSERT leaves only this helper, before calls[1] is indexed; the calling test goes
    // on.
    ASSERT_EQ(host.calls.size(), 2u);
    const HostCall& setType = host.calls[0];
    EXPECT_EQ(setType.instance, effect);
    EXPECT_EQ(setType.code, iface::CB_SET_PIN_TYPE);
    EXPECT_EQ(setType.p1, 0);
    // Compares addresses, so callers must pass the very object they gave the plug-in, not a copy.
    EXPECT_EQ(setType.p2, reinterpret_cast<std::intptr_t>(&proposal));
    ASSERT_EQ(setType.record.size(), sizeof(PinRecord));
    EXPECT_EQ(std::memcmp(setType.record.data(), &proposal, sizeof(PinRecord)), 0);
    const HostCall& changed = host.calls[1];
    EXPECT_EQ(changed.instance, effect);
    EXPECT_EQ(changed.code, iface::CB_PROPERTY_CHANGED);
    EXPECT_EQ(changed.p1, iface::PROP_PIN_TYPE);
    EXPECT_EQ(changed.p2, 0);
  }
};

// PIN_F64_BLOCK alone, each carrier-and-type mask on its own, and mixtures with other bits.
constexpr std::int32_t kAccepted[] = {0x2,  0x3,  0x41,  0x61,  0x109, 0x1FF, 0x21,
                                      0x05, 0x09, 0x140, 0x120, 0x104, 0x108, 0x7FFFFFFF};
// No PIN_F64_BLOCK, and no carrier together with a sample type.
constexpr std::int32_t kRefused[] = {0x0,   0x1,  0x10, 0x11, 0x40, 0x100,
                                     0x101, 0x6C, 0x20, 0x4,  0x8,  0x7FFFFFFF & ~0x103};

// In the lists, 0x1 and 0x100 are the carriers and 0x4, 0x8, 0x20 and 0x40 the types: 0x41 passes,
// while 0x101 has two carriers but no type and 0x6C four types but no carrier.
TEST(PinFormat, EveryCarrierWithATypeOrTheDoubleBlockIsAcceptable) {
  for (const std::int32_t flags : kAccepted) {
    EXPECT_TRUE(isAcceptablePinFormat(flags)) << flags;
  }
  for (const std::int32_t flags : kRefused) {
    EXPECT_FALSE(isAcceptablePinFormat(flags)) << flags;
  }
}

TEST_F(PinType, AcceptedProposalGoesBackToTheHostThenPinTypeIsReportedChanged) {
  for (const std::int32_t flags : kAccepted) {
    SCOPED_TRACE(flags);
    const PinRecord proposal = proposalWith(flags);
    const PinRecord before = proposal;

    host.calls.clear();
    effect->acceptPinType(&proposal);
    expectAcceptedAsProposed(proposal);
    EXPECT_EQ(std::memcmp(&proposal, &before, sizeof proposal), 0);

    PinRecord requested = proposalWith(flags);
    host.calls.clear();
    // Refused proposals return 0 too, so only the host calls tell the outcomes apart.
    EXPECT_EQ(effect->requestPinType(iface::SIDE_OUTPUT, 0x5A5A, &requested), 0);
    expectAcceptedAsProposed(requested);
  }
}

TEST_F(PinType, RefusedProposalMakesNoCallback) {
  for (const std::int32_t flags : kRefused) {
    SCOPED_TRACE(flags);
    PinRecord proposal = proposalWith(flags);
    effect->acceptPinType(&proposal);
    EXPECT_EQ(effect->requestPinType(iface::SIDE_OUTPUT, 0, &proposal), 0);
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(PinType, RequestForAnySideButTheOutputDoesNothing) {
  // These flags would be accepted on the output side, so the side alone accounts for the silence.
  PinRecord proposal = proposalWith(iface::PIN_F64_BLOCK);
  for (const std::int32_t side : {iface::SIDE_INPUT, 2, -1}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(effect->requestPinType(side, 0, &proposal), 0);
    EXPECT_TRUE(host.calls.empty());
  }
}

}  // namespace
