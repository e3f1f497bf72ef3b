/*
 * Checks that setFrequency and setPitch keep the stored frequency and its octave, semitone and
 * cents in step, and tell the host only when an edit changes something. A new instance holds 440
 * and the triple (4, 9, -0), and many expectations start from there. The fixture's host callback
 * copies the instance's fields into seen during each notification, so a test can tell whether
 * storing was finished by then. Tests that make several edits clear seen and host.calls together,
 * because the shared check reads both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "params/pitch_constants.h"
#include "tests/support/loaded_instance.h"
#include "tests/support/worked_pitch.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

using Triple = std::array<double, 3>;

// The frequency of a triple, each product rounded in turn. The arguments pass through volatile so
// that the run-time pow is used, as in the module, not one folded at compile time.
double frequencyOf(double octave, double semitone, double cents) {
  const volatile double o = octave;
  const volatile double s = semitone;
  const volatile double c = cents;
  // The triple (4, 9, 0) makes all three exponents 0 and gives exactly 440; (5, 9, 0) gives 880.
  // The order of the products matters, since tests compare the result with EXPECT_EQ.
  double frequency = std::pow(2.0, o - 4.0) * 440.0;
  frequency = std::pow(1.0594630943593, s - 9.0) * frequency;
  return std::pow(1.000577789507, c) * frequency;
}

// The instance's state as a host reading it back from inside a notification would see it.
struct Seen {
  std::int32_t code;
  std::int32_t p1;
  std::intptr_t p2;
  double frequency;
  Triple triple;
};

class PitchSetters : public LoadedInstance {
 protected:
  void SetUp() override {
    LoadedInstance::SetUp();
    // The fields are copied at the moment of the call; read after the setter returns, they would
    // show only the final state.
    host.onCall = [this](const HostCall& call) {
      seen.push_back({call.code,
                      call.p1,
                      call.p2,
                      effect->frequency,
                      {effect->octave, effect->semitone, effect->cents}});
    };
  }
  Triple stored() const { return {effect->octave, effect->semitone, effect->cents}; }

  // Both notifications, PROP_PITCH first, each made with every field already stored.
  void expectNotifiedAfterStoring() {
    // The size check guards the indexing below. It leaves only this helper, so the calling test
    // goes on after a failure.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(host.calls[0].instance, effect);
    EXPECT_EQ(host.calls[1].instance, effect);
    const std::int32_t order[] = {PROP_PITCH, PROP_FREQUENCY};
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].code, CB_PROPERTY_CHANGED);
      EXPECT_EQ(seen[i].p1, order[i]);
      EXPECT_EQ(seen[i].p2, 0);
      // Compared with the final fields: a difference would mean that something was stored after
      // the host was told.
      EXPECT_EQ(seen[i].frequency, effect->frequency);
      EXPECT_EQ(seen[i].triple, stored());
    }
  }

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
    double centsDigits;
  } cases[] = {
      {1000.0, 1000.0, 5, 11, 21.30948536, 5e-9},
      {880.0, 880.0, 5, 9, -9.2e-11, 5e-13},
      {0.0, FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
      {-25.0, FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
      {-1e300, FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
      {20000.0, FREQUENCY_MAX, 9, 11, 49.99989656, 5e-9},
  };
  // All rows share one instance, so each starts from the state the row before it left. The rows
  // for -25 and -1e300 arrive with FREQUENCY_MIN already stored and still expect both
  // notifications.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    host.calls.clear();
    seen.clear();
    EXPECT_EQ(effect->setFrequency(c.value), 0);
    EXPECT_EQ(effect->frequency, c.frequency);
    EXPECT_EQ(effect->octave, c.octave);
    EXPECT_EQ(effect->semitone, c.semitone);
    EXPECT_NEAR(effect->cents, c.cents, c.centsDigits + LIBM_DRIFT);
    expectNotifiedAfterStoring();
  }
}

TEST_F(PitchSetters, SetFrequencyComparesTheValueAsReceived) {
  EXPECT_EQ(effect->setFrequency(440.0), 0);
  EXPECT_TRUE(host.calls.empty());
  // Equality cannot tell 0 from -0, so the sign shows that cents was not rewritten as a plain
  // zero.
  EXPECT_TRUE(std::signbit(effect->cents));

  effect->setFrequency(20000.0);
  seen.clear();
  host.calls.clear();
  // 20000 differs from the stored bound, so it is bounded, stored and reported again.
  effect->setFrequency(20000.0);
  EXPECT_EQ(effect->frequency, FREQUENCY_MAX);
  expectNotifiedAfterStoring();

  seen.clear();
  host.calls.clear();
  // The bound itself equals the stored value, so this edit, unlike 20000, changes nothing and is
  // not reported.
  effect->setFrequency(FREQUENCY_MAX);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(PitchSetters, SetFrequencyIgnoresValuesThatAreNotFinite) {
  for (const double value : {kNaN, -kNaN, kInfinity, -kInfinity}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(effect->setFrequency(value), 0);
    EXPECT_EQ(effect->frequency, 440.0);
    // This comparison takes -0 and 0 as equal; the sign check after it covers the difference.
    EXPECT_EQ(stored(), (Triple{4, 9, 0}));
    EXPECT_TRUE(std::signbit(effect->cents));
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(PitchSetters, SetPitchClampsInPlaceStoresFlooredAndDerivesTheFrequency) {
  // On a new instance, whose triple is (4, 9, -0).
  const struct {
    Triple sent;
    Triple writtenBack;
    Triple stored;
    double workedFrequency;  // 0: none given
  } cases[] = {
      {{12, 9, 0}, {9, 9, 0}, {9, 9, -0.0}, 14080.0},
      {{4.7, 9, -10.5}, {4.7, 9, -10.5}, {4, 9, -11}, 0},
      {{-11, 0, -50}, {-11, 0, -50}, {-11, 0, -50}, 0.007756884561347513},
      {{9, 11, 50}, {9, 11, 50}, {9, 11, 50}, 16267.365972323641},
      {{-20, -3, -80}, {-11, 0, -50}, {-11, 0, -50}, 0.007756884561347513},
      {{30, 15.5, 70}, {9, 11, 50}, {9, 11, 50}, 16267.365972323641},
      {{-11.5, 0.5, 49.9}, {-11, 0.5, 49.9}, {-11, 0, 49}, 0},
  };
  // The caller's array gets the clamped values before flooring: 4.7 comes back as 4.7 while 4 is
  // stored, and -20 comes back as -11. In the first row cents 0 equals the stored -0, so that
  // field keeps its sign while the octave goes from 12 to 9.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sent[0] << " " << c.sent[1] << " " << c.sent[2]);
    // Components are compared with the stored ones, so a shared instance would let one row change
    // the outcome of the next.
    RecordingHost fresh;
    PlugIn* instance = fresh.load();
    fresh.calls.clear();
    Triple values = c.sent;
    EXPECT_EQ(instance->setPitch(values.data()), 0);
    EXPECT_EQ(values, c.writtenBack);
    EXPECT_EQ(instance->octave, c.stored[0]);
    EXPECT_EQ(instance->semitone, c.stored[1]);
    EXPECT_EQ(instance->cents, c.stored[2]);
    EXPECT_EQ(std::signbit(instance->cents), std::signbit(c.stored[2]));
    // The exact check repeats the same products at run time. The worked figure below does not
    // depend on that formula and is allowed a few units in the last place.
    EXPECT_EQ(instance->frequency, frequencyOf(c.stored[0], c.stored[1], c.stored[2]));
    if (c.workedFrequency != 0) {
      EXPECT_DOUBLE_EQ(instance->frequency, c.workedFrequency);
    }
    ASSERT_EQ(fresh.calls.size(), 2u);
    EXPECT_EQ(fresh.calls[0].p1, PROP_PITCH);
    EXPECT_EQ(fresh.calls[1].p1, PROP_FREQUENCY);
  }
}

TEST_F(PitchSetters, SetPitchNotifiesAfterStoringEveryField) {
  // All three components differ from the new instance's (4, 9, -0), so every field has to be
  // stored before the first notification.
  Triple values = {2, 3, 10};
  effect->setPitch(values.data());
  EXPECT_EQ(stored(), (Triple{2, 3, 10}));
  expectNotifiedAfterStoring();
}

TEST_F(PitchSetters, SetPitchWithTheStoredTripleChangesNothing) {
  // 0 equals the stored negative zero.
  Triple values = {4, 9, 0};
  EXPECT_EQ(effect->setPitch(values.data()), 0);
  EXPECT_EQ(values, (Triple{4, 9, 0}));
  EXPECT_TRUE(std::signbit(effect->cents));
  EXPECT_EQ(effect->frequency, 440.0);
  EXPECT_TRUE(host.calls.empty());

  // An out-of-range component equal to the stored field is neither clamped nor floored.
  effect->octave = 12.5;
  // The octave was set directly because setPitch would have held it at 9. With all three
  // components equal to their fields, the edit returns without storing or notifying.
  values = {12.5, 9, 0};
  effect->setPitch(values.data());
  EXPECT_EQ(values[0], 12.5);
  EXPECT_EQ(effect->octave, 12.5);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(PitchSetters, RaisingTheOctaveKeepsTheFractionalCentsOfAFrequencyEdit) {
  effect->setFrequency(1000.0);
  const Triple readBack = stored();
  // With whole cents, flooring would change nothing and the test could not show that the fraction
  // survives.
  ASSERT_NE(readBack[2], std::floor(readBack[2]));
  host.calls.clear();
  seen.clear();

  // Only the octave differs, going from 5 to 6. Semitone and cents equal their fields, so the
  // cents of about 21.309 are kept and not floored to 21.
  Triple values = {readBack[0] + 1, readBack[1], readBack[2]};
  effect->setPitch(values.data());
  EXPECT_EQ(stored(), (Triple{6, 11, readBack[2]}));
  EXPECT_EQ(effect->frequency, frequencyOf(6, 11, readBack[2]));
  // The frequency is computed anew from the triple, not doubled from 1000, so it comes out near
  // 2000 and not equal to it.
  EXPECT_DOUBLE_EQ(effect->frequency, 2000.0000000188559);
  expectNotifiedAfterStoring();
}

TEST_F(PitchSetters, SetPitchIgnoresAnEditWithAComponentThatIsNotFinite) {
  // Several edits pair the bad component with one out of range, such as octave 12 with NaN cents:
  // the 12 must not come back as 9, so nothing may be clamped before all three are known to be
  // finite.
  const Triple edits[] = {
      {12, 9, kNaN}, {kNaN, 20, 0}, {5, kInfinity, 0}, {-kInfinity, 9, 0}, {20, 20, -kInfinity}};
  for (const Triple& edit : edits) {
    SCOPED_TRACE(testing::Message() << edit[0] << " " << edit[1] << " " << edit[2]);
    Triple values = edit;
    EXPECT_EQ(effect->setPitch(values.data()), 0);
    // Bytes are compared because NaN is unequal to itself and == would fail on an untouched array.
    EXPECT_EQ(std::memcmp(values.data(), edit.data(), sizeof values), 0);
    EXPECT_EQ(stored(), (Triple{4, 9, 0}));
    EXPECT_EQ(effect->frequency, 440.0);
  }
  EXPECT_TRUE(host.calls.empty());
}

}  // namespace
