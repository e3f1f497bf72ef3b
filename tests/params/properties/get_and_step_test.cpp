/*
 * Checks reading a property and proposing a step on a loaded instance. getProperty copies a stored
 * value into the caller's memory, except for the pin type, which it fetches from the host through
 * a buffer of its own. stepProperty turns a direction into a proposed value in place and stores
 * nothing; the host applies it with a separate setProperty call. Most checks set the fields
 * directly, which sends no callbacks, so the host's call list shows exactly what the tested call
 * sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/interface/interface.h"
#include "tests/params/properties/record_bytes.h"
#include "tests/support/loaded_instance.h"
#include "tests/support/no_access_page.h"

namespace {

constexpr std::uint8_t MARKER = 0xA5;
// Has to exceed the largest value copied, such as the 24-byte triple, or there would be no marked
// bytes left to check.
constexpr std::size_t DESTINATION_BYTES = 96;

template <typename T>
Bytes bytesOf(const T& value) {
  return copyBytes(&value, sizeof value);
}

// A destination marked throughout, so bytes written past the value show.
Bytes markedDestination() {
  return Bytes(DESTINATION_BYTES, MARKER);
}

class PropertyAccess : public LoadedInstance {};

TEST_F(PropertyAccess, GetPropertyCopiesExactlyEachValue) {
  // Stored without the setters, so values they would keep consistent need not be: 123.5 does not
  // match the triple (1, 2, 3.25). Each must come back just as it is held.
  effect->properties.mute = -5;
  effect->properties.frequency = 123.5;
  effect->properties.octave = 1.0;
  effect->properties.semitone = 2.0;
  effect->properties.cents = 3.25;
  effect->properties.amplitude = 0.75;
  effect->properties.source = iface::SRC_SQUARE;
  effect->properties.fmEnabled = 2;
  effect->properties.modFrequency = 4.5;
  effect->properties.modIndex = 6.5;
  const double triple[] = {1.0, 2.0, 3.25};
  const struct {
    std::int32_t id;
    Bytes value;
  } cases[] = {
      {iface::PROP_MUTE, bytesOf(std::int32_t{-5})},
      {iface::PROP_FREQUENCY, bytesOf(123.5)},
      {iface::PROP_PITCH, bytesOf(triple)},
      {iface::PROP_AMPLITUDE, bytesOf(0.75)},
      {iface::PROP_SOURCE, bytesOf(iface::SRC_SQUARE)},
      {iface::PROP_FM_ENABLE, bytesOf(std::int32_t{2})},
      {iface::PROP_MOD_FREQUENCY, bytesOf(4.5)},
      {iface::PROP_MOD_INDEX, bytesOf(6.5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Bytes destination = markedDestination();
    EXPECT_EQ(effect->getProperty(c.id, destination.data()), 1);
    Bytes expected = markedDestination();
    // Only the front is replaced. A copy that is too short leaves marks in the value, and one that
    // is too long destroys marks behind it; both break the comparison.
    std::copy(c.value.begin(), c.value.end(), expected.begin());
    EXPECT_EQ(destination, expected);
  }
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(PropertyAccess, GetPropertyOfANewInstanceReportsTheTripleWithNegativeZeroCents) {
  double triple[3] = {};
  EXPECT_EQ(effect->getProperty(iface::PROP_PITCH, triple), 1);
  EXPECT_EQ(triple[0], 4.0);
  EXPECT_EQ(triple[1], 9.0);
  EXPECT_EQ(triple[2], 0.0);
  EXPECT_TRUE(std::signbit(triple[2]));
}

TEST_F(PropertyAccess, GetPropertyAsksTheHostForThePinTypeIntoAZeroedBuffer) {
  host.recordSizes[iface::CB_GET_PIN_TYPE] = sizeof(iface::PinRecord);
  // Plays the host's part by filling the buffer with 1, 8, 15 and so on, a pattern in which a
  // shifted or shortened copy would show.
  host.onCall = [](const HostCall& call) {
    if (call.code == iface::CB_GET_PIN_TYPE) {
      auto* buffer = reinterpret_cast<std::uint8_t*>(call.p2);
      for (std::size_t k = 0; k < sizeof(iface::PinRecord); ++k) {
        buffer[k] = static_cast<std::uint8_t>(k * 7 + 1);
      }
    }
  };
  Bytes destination = markedDestination();
  EXPECT_EQ(effect->getProperty(iface::PROP_PIN_TYPE, destination.data()), 1);

  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].instance, effect);
  EXPECT_EQ(host.calls[0].code, iface::CB_GET_PIN_TYPE);
  EXPECT_EQ(host.calls[0].p1, 0);
  EXPECT_NE(host.calls[0].p2, 0);
  // The host must not be given the caller's memory: the plug-in passes its own buffer and copies
  // the result afterwards.
  EXPECT_NE(host.calls[0].p2, reinterpret_cast<std::intptr_t>(destination.data()));
  // All zero although the hook filled the buffer, so this is the content from before the answer.
  // It shows that the plug-in cleared the buffer first.
  EXPECT_EQ(host.calls[0].record, Bytes(sizeof(iface::PinRecord), 0));
  Bytes expected = markedDestination();
  for (std::size_t k = 0; k < sizeof(iface::PinRecord); ++k) {
    expected[k] = static_cast<std::uint8_t>(k * 7 + 1);
  }
  EXPECT_EQ(destination, expected);
}

// Only the sign of the direction counts: 1e-300 raises 0.5 to 1.5 just as 1.0 would, and -7 lowers
// 440 to 439. Zero and NaN still return 1 but leave the value as sent. Selectors other than 2 and
// 1, or a property other than Frequency and Amplitude, return 0 and also leave it alone.
TEST_F(PropertyAccess, StepPropertyProposesOneUnitFromTheStoredValue) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::int32_t selector1;
    std::int32_t selector2;
    std::int32_t id;
    double amplitude;
    double direction;
    std::int32_t result;
    double proposed;
  } cases[] = {
      {2, 1, iface::PROP_FREQUENCY, 0.5, 0.5, 1, 440.0 + 1.0},
      {2, 1, iface::PROP_FREQUENCY, 0.5, -7.0, 1, 440.0 - 1.0},
      {2, 1, iface::PROP_FREQUENCY, 0.5, 0.0, 1, 0.0},
      {2, 1, iface::PROP_FREQUENCY, 0.5, NaN, 1, NaN},
      {2, 1, iface::PROP_AMPLITUDE, 0.5, -1.0, 1, 0.5 - 1.0},
      {2, 1, iface::PROP_AMPLITUDE, 0.5, 1e-300, 1, 0.5 + 1.0},
      {2, 1, iface::PROP_AMPLITUDE, 5e-7, 1.0, 1, 5e-7 + 1.0},
      {2, 1, iface::PROP_AMPLITUDE, 5e-7, -1.0, 1, 5e-7 - 1.0},
      {1, 1, iface::PROP_FREQUENCY, 0.5, 0.5, 0, 0.5},
      {2, 2, iface::PROP_FREQUENCY, 0.5, 0.5, 0, 0.5},
      {1, 2, iface::PROP_AMPLITUDE, 0.5, 0.5, 0, 0.5},
      {2, 1, iface::PROP_MOD_INDEX, 0.5, 0.5, 0, 0.5},
      {2, 1, iface::PROP_MOD_FREQUENCY, 0.5, 0.5, 0, 0.5},
      {2, 1, iface::PROP_MUTE, 0.5, -0.5, 0, -0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selector1 << " " << c.selector2 << " id " << c.id
                                    << " amplitude " << c.amplitude << " d " << c.direction);
    effect->properties.amplitude = c.amplitude;
    double value = c.direction;
    EXPECT_EQ(effect->stepProperty(c.selector1, c.selector2, c.id, &value), c.result);
    // Compared as bytes so that the NaN row can match, and so that an untouched value is proved
    // identical.
    EXPECT_EQ(bytesOf(value), bytesOf(c.proposed));
    // Only a proposal: nothing stored, nothing sent.
    EXPECT_EQ(effect->properties.amplitude, c.amplitude);
    EXPECT_EQ(effect->properties.frequency, 440.0);
    EXPECT_TRUE(host.calls.empty());
  }
}

// The step itself knows no lower limit: 0.5 - 1 gives -0.5, and it is setProperty that raises this
// to 0 when storing.
TEST_F(PropertyAccess, AStepBelowZeroIsBoundWhenTheHostAppliesIt) {
  effect->properties.amplitude = 0.5;
  double value = -1.0;
  ASSERT_EQ(effect->stepProperty(2, 1, iface::PROP_AMPLITUDE, &value), 1);
  ASSERT_EQ(value, -0.5);
  effect->setProperty(iface::PROP_AMPLITUDE, &value, 0);
  EXPECT_EQ(effect->properties.amplitude, 0.0);
}

TEST_F(PropertyAccess, UnknownIdsNeverTouchTheValue) {
  NoAccessPage page;
  double* asDouble = static_cast<double*>(page.address());
  // The known ids run from 0 to 8, so 9 and -1 are the nearest neighbours; the limits catch
  // arithmetic on the id.
  const std::int32_t ids[] = {9, -1, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max()};
  for (const std::int32_t id : ids) {
    SCOPED_TRACE(id);
    // There is no value to compare afterwards. Getting past these calls is the check, since the
    // pointer leads to a page that must not be accessed.
    effect->setProperty(id, page.address(), 0);
    EXPECT_EQ(effect->getProperty(id, page.address()), 0);
    EXPECT_EQ(effect->stepProperty(2, 1, id, asDouble), 0);
  }
  // A step request with other selectors is not read either.
  EXPECT_EQ(effect->stepProperty(1, 1, iface::PROP_FREQUENCY, asDouble), 0);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(effect->properties.mute, 0);
  EXPECT_EQ(effect->properties.source, iface::SRC_SINE);
  EXPECT_EQ(effect->properties.frequency, 440.0);
}

}  // namespace
