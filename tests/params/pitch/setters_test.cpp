/*
 * Checks that setFrequency and setPitch keep the stored frequency and triple in step and report
 * each accepted edit twice, pitch first. The fixture hooks its notifier so that every message also
 * snapshots the values at that moment. expectNotifiedAfterStoring then compares the snapshots with
 * the final state, which reveals a message sent too early. Tests that make several edits on one
 * instance clear the recorded messages and snapshots between them, because the helper expects
 * exactly two.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "params/pitch.h"
#include "tests/interface/interface.h"
#include "tests/interface/values.h"
#include "tests/support/pitch/reference_pitch.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/worked_pitch.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Triple = std::array<double, 3>;

// The frequency of a triple by the reference conversion: each power correctly rounded, each
// product rounded in turn.
double frequencyOf(double octave, double semitone, double cents) {
  return referencePitchToFrequency({octave, semitone, cents});
}

// The instance's state as a host reading it back from inside a notification would see it.
struct Seen {
  std::int32_t code;
  std::int32_t p1;
  // The message's record pointer as an integer; a change notification carries none, so 0 is
  // expected.
  std::intptr_t p2;
  double frequency;
  Triple triple;
};

class PitchSetters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook reads the live fields, not a copy made earlier, so a field stored only after the
    // message is captured with its old value.
    notifier.onMessage = [this](const NotifierMessage& message) {
      seen.push_back({message.code,
                      message.p1,
                      reinterpret_cast<std::intptr_t>(message.record),
                      values.frequency,
                      {values.octave, values.semitone, values.cents}});
    };
  }
  Triple stored() const { return {values.octave, values.semitone, values.cents}; }

  // Both notifications, PROP_PITCH first, each made with every field already stored.
  void expectNotifiedAfterStoring() {
    // Also guards the indexing below. A failed ASSERT leaves only this helper, so the calling test
    // carries on.
    ASSERT_EQ(seen.size(), 2u);
    const std::int32_t order[] = {iface::PROP_PITCH, iface::PROP_FREQUENCY};
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].code, iface::CB_PROPERTY_CHANGED);
      EXPECT_EQ(seen[i].p1, order[i]);
      EXPECT_EQ(seen[i].p2, 0);
      // Compared with the state after the setter returned: any difference means a field was
      // written after the message went out.
      EXPECT_EQ(seen[i].frequency, values.frequency);
      EXPECT_EQ(seen[i].triple, stored());
    }
  }

  PropertyValues values;
  RecordingNotifier notifier;
  std::vector<Seen> seen;
};

TEST_F(PitchSetters, SetFrequencyStoresTheBoundedValueAndItsTriple) {
  // cents is known to half a unit in its last digit shown, and may drift by LIBM_DRIFT.
  const struct {
    double value;
    double frequency;
    double octave;
    double semitone;
    double cents;
    // For example, -9.2e-11 is given to 1e-12, so its half unit is 5e-13.
    double centsDigits;
  } cases[] = {
      {1000.0, 1000.0, 5, 11, 21.30948536, 5e-9},
      {880.0, 880.0, 5, 9, -9.2e-11, 5e-13},
      {0.0, iface::FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
      {-25.0, iface::FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
      {-1e300, iface::FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
      {20000.0, iface::FREQUENCY_MAX, 9, 11, 49.99989656, 5e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The rows share one instance, so both recorders are emptied first. The values 0, -25 and
    // -1e300 all end at FREQUENCY_MIN, yet each still reports, because the value sent differs from
    // the bound already stored.
    notifier.messages.clear();
    seen.clear();
    setFrequency(values, notifier, c.value);
    EXPECT_EQ(values.frequency, c.frequency);
    EXPECT_EQ(values.octave, c.octave);
    EXPECT_EQ(values.semitone, c.semitone);
    EXPECT_NEAR(values.cents, c.cents, c.centsDigits + LIBM_DRIFT);
    expectNotifiedAfterStoring();
  }
}

TEST_F(PitchSetters, SetFrequencyComparesTheValueAsReceived) {
  // 440 is already stored, so the setter neither stores nor reports.
  setFrequency(values, notifier, 440.0);
  EXPECT_TRUE(notifier.messages.empty());
  EXPECT_TRUE(std::signbit(values.cents));

  setFrequency(values, notifier, 20000.0);
  seen.clear();
  notifier.messages.clear();
  // 20000 differs from the stored bound, so it is bounded, stored and reported again.
  setFrequency(values, notifier, 20000.0);
  EXPECT_EQ(values.frequency, iface::FREQUENCY_MAX);
  expectNotifiedAfterStoring();

  seen.clear();
  notifier.messages.clear();
  // The bound itself equals the stored value, so this time nothing is sent.
  setFrequency(values, notifier, iface::FREQUENCY_MAX);
  EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(PitchSetters, SetFrequencyIgnoresValuesThatAreNotFinite) {
  for (const double value : {kNaN, -kNaN, kInfinity, -kInfinity}) {
    SCOPED_TRACE(value);
    setFrequency(values, notifier, value);
    EXPECT_EQ(values.frequency, 440.0);
    // This comparison accepts either zero for cents; the next line pins the sign.
    EXPECT_EQ(stored(), (Triple{4, 9, 0}));
    EXPECT_TRUE(std::signbit(values.cents));
  }
  EXPECT_TRUE(notifier.messages.empty());
}

// Two results come out of one edit. The caller's array gets the clamped components with their
// fractions, while the fields get the clamped components rounded down: -10.5 is written back as
// -10.5 but stored as -11, since floor goes towards minus infinity. In the last row -11.5 is
// clamped to -11 and 49.9 is stored as 49.
TEST_F(PitchSetters, SetPitchClampsInPlaceStoresFlooredAndDerivesTheFrequency) {
  // On a new instance, whose triple is (4, 9, -0).
  const struct {
    Triple sent;
    Triple writtenBack;
    // The -0.0 in the first row is deliberate to the check: the cents sent, 0, equals the stored
    // negative zero, so that field is left as it was.
    Triple stored;
    double workedFrequency;  // 0: none given
  } cases[] = {
      {{12, 9, 0}, {9, 9, 0}, {9, 9, -0.0}, 14080.0},
      {{4.7, 9, -10.5}, {4.7, 9, -10.5}, {4, 9, -11}, 0},
      {{-11, 0, -50}, {-11, 0, -50}, {-11, 0, -50}, iface::PITCH_FREQUENCY_LOWEST},
      {{9, 11, 50}, {9, 11, 50}, {9, 11, 50}, iface::PITCH_FREQUENCY_HIGHEST},
      {{-20, -3, -80}, {-11, 0, -50}, {-11, 0, -50}, iface::PITCH_FREQUENCY_LOWEST},
      {{30, 15.5, 70}, {9, 11, 50}, {9, 11, 50}, iface::PITCH_FREQUENCY_HIGHEST},
      {{-11.5, 0.5, 49.9}, {-11, 0.5, 49.9}, {-11, 0, 49}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sent[0] << " " << c.sent[1] << " " << c.sent[2]);
    // A new instance for each row, because a component equal to the stored one is skipped, and the
    // previous row's triple would change which ones are.
    PropertyValues fresh;
    RecordingNotifier freshNotifier;
    Triple edit = c.sent;
    setPitch(fresh, freshNotifier, edit.data());
    EXPECT_EQ(edit, c.writtenBack);
    EXPECT_EQ(fresh.octave, c.stored[0]);
    EXPECT_EQ(fresh.semitone, c.stored[1]);
    EXPECT_EQ(fresh.cents, c.stored[2]);
    EXPECT_EQ(std::signbit(fresh.cents), std::signbit(c.stored[2]));
    // Exact equality with the reference, worked out from the stored triple and not from the one
    // sent; the worked literal below is allowed a few units in the last place.
    EXPECT_EQ(fresh.frequency, frequencyOf(c.stored[0], c.stored[1], c.stored[2]));
    if (c.workedFrequency != 0) {
      EXPECT_DOUBLE_EQ(fresh.frequency, c.workedFrequency);
    }
    ASSERT_EQ(freshNotifier.messages.size(), 2u);
    EXPECT_EQ(freshNotifier.messages[0].p1, iface::PROP_PITCH);
    EXPECT_EQ(freshNotifier.messages[1].p1, iface::PROP_FREQUENCY);
  }
}

TEST_F(PitchSetters, SetPitchNotifiesAfterStoringEveryField) {
  Triple edit = {2, 3, 10};
  setPitch(values, notifier, edit.data());
  EXPECT_EQ(stored(), (Triple{2, 3, 10}));
  expectNotifiedAfterStoring();
}

TEST_F(PitchSetters, SetPitchWithTheStoredTripleChangesNothing) {
  // 0 equals the stored negative zero.
  Triple edit = {4, 9, 0};
  setPitch(values, notifier, edit.data());
  EXPECT_EQ(edit, (Triple{4, 9, 0}));
  EXPECT_TRUE(std::signbit(values.cents));
  EXPECT_EQ(values.frequency, 440.0);
  EXPECT_TRUE(notifier.messages.empty());

  // An out-of-range component equal to the stored field is neither clamped nor floored.
  values.octave = 12.5;
  // 12.5 was put straight into the field, since setPitch would have clamped it to 9. Sending the
  // same number back must leave it untouched in both places.
  edit = {12.5, 9, 0};
  setPitch(values, notifier, edit.data());
  EXPECT_EQ(edit[0], 12.5);
  EXPECT_EQ(values.octave, 12.5);
  EXPECT_TRUE(notifier.messages.empty());
}

// Components are compared one by one, and one equal to its field keeps its fraction. 1000 Hz gives
// about (5, 11, 21.309); sending (6, 11, 21.309) changes the octave only, so cents must not drop
// to 21.
TEST_F(PitchSetters, RaisingTheOctaveKeepsTheFractionalCentsOfAFrequencyEdit) {
  setFrequency(values, notifier, 1000.0);
  const Triple readBack = stored();
  // With whole cents the test would pass even if they were floored, so a fraction is required
  // first.
  ASSERT_NE(readBack[2], std::floor(readBack[2]));
  notifier.messages.clear();
  seen.clear();

  Triple edit = {readBack[0] + 1, readBack[1], readBack[2]};
  setPitch(values, notifier, edit.data());
  EXPECT_EQ(stored(), (Triple{6, 11, readBack[2]}));
  EXPECT_EQ(values.frequency, frequencyOf(6, 11, readBack[2]));
  EXPECT_DOUBLE_EQ(values.frequency, 2000.0000000188559);
  expectNotifiedAfterStoring();
}

// One component that is not finite rejects the whole edit. The finite ones are not even clamped:
// the 12 in the first edit stays 12 in the caller's array.
TEST_F(PitchSetters, SetPitchIgnoresAnEditWithAComponentThatIsNotFinite) {
  const Triple edits[] = {
      {12, 9, kNaN}, {kNaN, 20, 0}, {5, kInfinity, 0}, {-kInfinity, 9, 0}, {20, 20, -kInfinity}};
  for (const Triple& sent : edits) {
    SCOPED_TRACE(testing::Message() << sent[0] << " " << sent[1] << " " << sent[2]);
    Triple edit = sent;
    setPitch(values, notifier, edit.data());
    // Compared as bytes, because NaN never equals itself and a Triple comparison would fail.
    EXPECT_EQ(std::memcmp(edit.data(), sent.data(), sizeof edit), 0);
    EXPECT_EQ(stored(), (Triple{4, 9, 0}));
    EXPECT_EQ(values.frequency, 440.0);
  }
  EXPECT_TRUE(notifier.messages.empty());
}

}  // namespace
