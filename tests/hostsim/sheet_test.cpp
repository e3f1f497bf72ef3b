// Edits through the sheet: editable states kept current by the module's updates, refused edits,
// change marks, and the pin format the host holds.
#include <gtest/gtest.h>

#include <cstring>

#include "host/pin_info.h"
#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/interface/interface.h"

namespace {

// Checks how edits made through the host show up in its property sheet, its pin record and the
// module. An edit enters through trySet, whose result tells applied, not editable and unknown
// apart; the module's notifications then set the enabled and changed flags of the sheet entries,
// and read() clears the changed mark of the property it reads. The fixture gives each test a fresh
// host with default settings, so the stored values start at the module's defaults.
class Sheet : public ::testing::Test {
 protected:
  // The entry is used without a null check, so the id must be one that the module declares.
  bool editable(std::int32_t id) const { return host.sheet().find(id)->enabled; }

  SubstituteHost host{modulePath, HostSettings{}};
};

TEST_F(Sheet, EditableStatesFollowSourceAndModulation) {
  struct Step {
    std::int32_t id;
    std::int32_t value;
    bool frequency, pitch, fm, modulation;
  };
  // The rows run in order on one host, each from the state the last one left. Going back to the
  // sine makes FM editable again, but modulation stays off because the sawtooth cleared it. The
  // value 2 is accepted for FM, yet only 1 opens the two modulation properties.
  const Step steps[] = {
      {iface::PROP_FM_ENABLE, 1, true, true, true, true},
      {iface::PROP_SOURCE, iface::SRC_SAW, true, true, false,
       false},  // switches modulation off as well
      {iface::PROP_SOURCE, iface::SRC_NOISE, false, false, false, false},
      {iface::PROP_SOURCE, iface::SRC_SINE, true, true, true, false},
      {iface::PROP_FM_ENABLE, 2, true, true, true, false},
      {iface::PROP_FM_ENABLE, 1, true, true, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "property " << step.id << " to " << step.value);
    std::int32_t value = step.value;
    ASSERT_EQ(host.trySet(step.id, &value), EditResult::applied);
    EXPECT_EQ(editable(iface::PROP_FREQUENCY), step.frequency);
    EXPECT_EQ(editable(iface::PROP_PITCH), step.pitch);
    EXPECT_EQ(editable(iface::PROP_FM_ENABLE), step.fm);
    EXPECT_EQ(editable(iface::PROP_MOD_FREQUENCY), step.modulation);
    EXPECT_EQ(editable(iface::PROP_MOD_INDEX), step.modulation);
  }
}

TEST_F(Sheet, AnEditOfANonEditablePropertyIsRefusedAndChangesNothing) {
  std::int32_t noise = iface::SRC_NOISE;
  // Noise makes frequency, FM and modulation non-editable, which sets up the three refusals below.
  ASSERT_EQ(host.trySet("Source", &noise), EditResult::applied);
  double frequency = 1000.0;
  EXPECT_EQ(host.trySet(iface::PROP_FREQUENCY, &frequency), EditResult::notEditable);
  double modIndex = 3.0;
  EXPECT_EQ(host.trySet("Modulation Index", &modIndex), EditResult::notEditable);
  std::int32_t on = 1;
  EXPECT_EQ(host.trySet(iface::PROP_FM_ENABLE, &on), EditResult::notEditable);

  double stored = 0.0;
  ASSERT_TRUE(host.read(iface::PROP_FREQUENCY, &stored));
  // 440 and, below, 10 are the defaults of a new instance, so neither refused value was stored.
  EXPECT_EQ(stored, 440.0);
  ASSERT_TRUE(host.read(iface::PROP_MOD_INDEX, &stored));
  EXPECT_EQ(stored, 10.0);
  // Declared ids run from 0 to 8, so 42 is unknown rather than not editable; the same goes for a
  // name that no property has.
  EXPECT_EQ(host.trySet(42, &on), EditResult::unknown);
  EXPECT_EQ(host.trySet("Volume", &on), EditResult::unknown);
  EXPECT_FALSE(host.read(42, &stored));
}

TEST_F(Sheet, ChangeNotificationsMarkPropertiesUntilTheyAreRead) {
  double frequency = 1000.0;
  ASSERT_EQ(host.trySet(iface::PROP_FREQUENCY, &frequency), EditResult::applied);
  EXPECT_TRUE(host.sheet().find(iface::PROP_FREQUENCY)->changed);
  // Pitch and frequency are two views of one setting, so editing either concerns both; amplitude
  // is independent.
  EXPECT_TRUE(host.sheet().find(iface::PROP_PITCH)->changed);
  EXPECT_FALSE(host.sheet().find(iface::PROP_AMPLITUDE)->changed);

  double pitch[3] = {};
  ASSERT_TRUE(host.read(iface::PROP_PITCH, pitch));
  EXPECT_FALSE(host.sheet().find(iface::PROP_PITCH)->changed);
  EXPECT_TRUE(host.sheet().find(iface::PROP_FREQUENCY)->changed);
  // 1000 Hz lies 12 * log2(1000 / 440) = 14.2131 semitones above octave 4, semitone 9. Counted
  // from octave 0 that is 57 + 14.2131 = 71.2131, which gives octave 5, semitone 11 and 21.31
  // cents.
  EXPECT_EQ(pitch[0], 5.0);
  EXPECT_EQ(pitch[1], 11.0);
  EXPECT_NEAR(pitch[2], 21.30948536, 1e-8);

  // Setting the stored value again is no change.
  ASSERT_TRUE(host.read(iface::PROP_FREQUENCY, &frequency));
  // The read above cleared the mark. The edit still reports applied, so only the missing mark
  // shows that nothing changed.
  ASSERT_EQ(host.trySet(iface::PROP_FREQUENCY, &frequency), EditResult::applied);
  EXPECT_FALSE(host.sheet().find(iface::PROP_FREQUENCY)->changed);
}

TEST_F(Sheet, ThePinStartsAsTheModuleDescribesItAndTakesOnlyAcceptedFormats) {
  EXPECT_EQ(host.pin().formatFlags, iface::PIN_F64_BLOCK);
  EXPECT_EQ(host.pin().sampleCount, 256);
  EXPECT_EQ(host.pin().data, host.samples());

  EXPECT_TRUE(host.proposePinFormat(iface::PIN_STREAM | iface::PIN_I16));
  EXPECT_EQ(host.pin().formatFlags, iface::PIN_STREAM | iface::PIN_I16);
  // A stream or value flag alone names no element type. Both proposals are refused and the format
  // accepted before them stays.
  EXPECT_FALSE(host.proposePinFormat(iface::PIN_STREAM));
  EXPECT_FALSE(host.proposePinFormat(iface::PIN_VALUE));
  EXPECT_EQ(host.pin().formatFlags, iface::PIN_STREAM | iface::PIN_I16);

  // Through the Pin Type property: the format is taken, the host's area and count are kept.
  PinRecord proposal{};
  proposal.formatFlags = iface::PIN_VALUE | iface::PIN_F32;
  // A count that differs from the host's 256, so that a copy of the whole proposal would show.
  proposal.sampleCount = 7;
  ASSERT_EQ(host.trySet(iface::PROP_PIN_TYPE, &proposal), EditResult::applied);
  EXPECT_EQ(host.pin().formatFlags, iface::PIN_VALUE | iface::PIN_F32);
  EXPECT_EQ(host.pin().data, host.samples());
  EXPECT_EQ(host.pin().sampleCount, 256);
  EXPECT_TRUE(host.sheet().find(iface::PROP_PIN_TYPE)->changed);

  PinRecord current{};
  ASSERT_TRUE(host.read(iface::PROP_PIN_TYPE, &current));
  EXPECT_EQ(std::memcmp(&current, &host.pin(), sizeof current), 0);
}

TEST_F(Sheet, ABufferLengthChangeResizesTheAreaAndReachesTheModule) {
  host.setBufferLength(64);
  EXPECT_EQ(host.pin().sampleCount, 64);
  EXPECT_EQ(host.settings().bufferLength, 64);
  EXPECT_TRUE(host.sheet().find(iface::PROP_PIN_TYPE)->changed);
  PinInfo info{};
  // Asks the module itself, since the host's own record would show 64 even if the new length had
  // never been passed on.
  EXPECT_EQ(host.effect().getPinInfo(0, iface::SIDE_OUTPUT, &info), 1);
  EXPECT_EQ(info.sampleCount, 64);
  EXPECT_THROW(host.setBufferLength(0), HostError);
  EXPECT_THROW(host.setSampleRate(-1), HostError);
}

}  // namespace
