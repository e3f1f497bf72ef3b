/*
 * Checks setProperty from the host's side: what each edit stores, which callbacks it sends and in
 * what order. Values are packed into a zeroed 64-byte block and handed over by address, as a host
 * would do. The main test runs a table of edits, each on a newly loaded plug-in, and reads
 * properties back from inside the callbacks to show that storing comes before telling. The later
 * tests send several values to one instance, where the earlier edits decide whether the next one
 * counts as a change, or look at a single rule such as clamping in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "module/plugin.h"
#include "tests/interface/interface.h"
#include "tests/params/properties/record_bytes.h"
#include "tests/support/recording_host.h"

namespace {

// A property value as the host lays it out behind the value pointer.
struct Value {
  // Aligned for doubles, and zeroed so that whole blocks can be compared however short the value
  // inside is.
  alignas(8) std::uint8_t bytes[64] = {};
};

Value int32Value(std::int32_t v) {
  Value value;
  std::memcpy(value.bytes, &v, sizeof v);
  return value;
}

Value doubleValue(double v) {
  Value value;
  std::memcpy(value.bytes, &v, sizeof v);
  return value;
}

Value tripleValue(double octave, double semitone, double cents) {
  const double triple[] = {octave, semitone, cents};
  Value value;
  std::memcpy(value.bytes, triple, sizeof triple);
  return value;
}

Value pinTypeValue(std::int32_t formatFlags) {
  PinRecord proposal;
  // Clears any padding as well as the fields, so the copied block has fixed bytes throughout.
  std::memset(&proposal, 0, sizeof proposal);
  proposal.formatFlags = formatFlags;
  Value value;
  static_assert(sizeof proposal <= sizeof value.bytes);
  std::memcpy(value.bytes, &proposal, sizeof proposal);
  return value;
}

Bytes bytesOf(const Value& value) {
  return Bytes(value.bytes, value.bytes + sizeof value.bytes);
}

// The current value of a property, as getProperty reports it.
Bytes valueOf(PlugIn* effect, std::int32_t id) {
  Value value;
  // Writes only as many bytes as the property has; the rest stay zero, so the result can be
  // compared with a block from int32Value or doubleValue.
  effect->getProperty(id, value.bytes);
  return bytesOf(value);
}

// The property whose stored value a callback reports on: its own for a change, the governing one
// for an editable state.
std::int32_t concernedProperty(const HostCall& call) {
  if (call.code == iface::CB_PROPERTY_CHANGED) {
    return call.p1;
  }
  // A state update names its property in the record, not in p1. Modulation Frequency and
  // Modulation Index are governed by Enable FM; the others updated in these tests, Frequency,
  // pitch and Enable FM itself, by the source.
  const std::int32_t id = int32At(call.record, iface::RECORD_ID_OFFSET);
  return id == iface::PROP_MOD_FREQUENCY || id == iface::PROP_MOD_INDEX ? iface::PROP_FM_ENABLE
                                                                        : iface::PROP_SOURCE;
}

constexpr std::int32_t CHANGED = iface::CB_PROPERTY_CHANGED;
constexpr std::int32_t UPDATE = iface::CB_UPDATE_PROPERTY;
constexpr std::int32_t SET_PIN_TYPE = iface::CB_SET_PIN_TYPE;

// An expected callback: a change of id, an editable state of id, or the proposal handed on.
struct Expected {
  std::int32_t code;
  std::int32_t id;
  // Read only for state updates; the other rows carry a 0 to fill the place.
  int enabled;
};

struct Edit {
  const char* name;
  // The source and fmEnabled the instance starts from, since both decide which callbacks follow.
  std::int32_t source;
  std::int32_t fmEnabled;
  std::int32_t id;
  Value value;
  // The complete list in order; an empty one means the edit must stay silent.
  std::vector<Expected> callbacks;
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

TEST(SetProperty, EachEditSendsItsCallbacksInOrderAfterStoring) {
  // A source change is the longest chain: the change itself, then the states of Frequency, pitch
  // and Enable FM. If FM was on and the new source is not sine, FM is switched off too, which adds
  // its own change and both modulation states, seven callbacks in all. With FM already off the
  // chain ends after four. Noise disables Frequency and pitch; the unknown source 7 behaves like
  // the saw.
  const Edit edits[] = {
      {"Mute to a new value",
       iface::SRC_SINE,
       0,
       iface::PROP_MUTE,
       int32Value(1),
       {{CHANGED, iface::PROP_MUTE, 0}}},
      {"Mute to its value", iface::SRC_SINE, 0, iface::PROP_MUTE, int32Value(0), {}},
      {"Frequency to a new value",
       iface::SRC_SINE,
       0,
       iface::PROP_FREQUENCY,
       doubleValue(1000.0),
       {{CHANGED, iface::PROP_PITCH, 0}, {CHANGED, iface::PROP_FREQUENCY, 0}}},
      {"Frequency to its value", iface::SRC_SINE, 0, iface::PROP_FREQUENCY, doubleValue(440.0), {}},
      {"pitch triple with a changed component",
       iface::SRC_SINE,
       0,
       iface::PROP_PITCH,
       tripleValue(5.0, 9.0, 0.0),
       {{CHANGED, iface::PROP_PITCH, 0}, {CHANGED, iface::PROP_FREQUENCY, 0}}},
      {"pitch triple unchanged",
       iface::SRC_SINE,
       0,
       iface::PROP_PITCH,
       tripleValue(4.0, 9.0, 0.0),
       {}},
      {"Amplitude to a new value",
       iface::SRC_SINE,
       0,
       iface::PROP_AMPLITUDE,
       doubleValue(0.25),
       {{CHANGED, iface::PROP_AMPLITUDE, 0}}},
      {"Modulation Frequency to a new value",
       iface::SRC_SINE,
       0,
       iface::PROP_MOD_FREQUENCY,
       doubleValue(3.0),
       {{CHANGED, iface::PROP_MOD_FREQUENCY, 0}}},
      {"Modulation Frequency to its value",
       iface::SRC_SINE,
       0,
       iface::PROP_MOD_FREQUENCY,
       doubleValue(10.0),
       {}},
      {"Modulation Index to a new value",
       iface::SRC_SINE,
       0,
       iface::PROP_MOD_INDEX,
       doubleValue(2.0),
       {{CHANGED, iface::PROP_MOD_INDEX, 0}}},
      {"Amplitude NaN", iface::SRC_SINE, 0, iface::PROP_AMPLITUDE, doubleValue(NaN), {}},
      {"Amplitude infinite", iface::SRC_SINE, 0, iface::PROP_AMPLITUDE, doubleValue(INF), {}},
      {"Amplitude minus infinity",
       iface::SRC_SINE,
       0,
       iface::PROP_AMPLITUDE,
       doubleValue(-INF),
       {}},
      {"Modulation Frequency infinite",
       iface::SRC_SINE,
       0,
       iface::PROP_MOD_FREQUENCY,
       doubleValue(INF),
       {}},
      {"Modulation Index NaN", iface::SRC_SINE, 0, iface::PROP_MOD_INDEX, doubleValue(NaN), {}},
      {"Source sine to saw with FM on",
       iface::SRC_SINE,
       1,
       iface::PROP_SOURCE,
       int32Value(iface::SRC_SAW),
       {{CHANGED, iface::PROP_SOURCE, 0},
        {UPDATE, iface::PROP_FREQUENCY, 1},
        {UPDATE, iface::PROP_PITCH, 1},
        {UPDATE, iface::PROP_FM_ENABLE, 0},
        {CHANGED, iface::PROP_FM_ENABLE, 0},
        {UPDATE, iface::PROP_MOD_FREQUENCY, 0},
        {UPDATE, iface::PROP_MOD_INDEX, 0}}},
      {"Source sine to saw with FM off",
       iface::SRC_SINE,
       0,
       iface::PROP_SOURCE,
       int32Value(iface::SRC_SAW),
       {{CHANGED, iface::PROP_SOURCE, 0},
        {UPDATE, iface::PROP_FREQUENCY, 1},
        {UPDATE, iface::PROP_PITCH, 1},
        {UPDATE, iface::PROP_FM_ENABLE, 0}}},
      {"Source to noise with FM off",
       iface::SRC_SQUARE,
       0,
       iface::PROP_SOURCE,
       int32Value(iface::SRC_NOISE),
       {{CHANGED, iface::PROP_SOURCE, 0},
        {UPDATE, iface::PROP_FREQUENCY, 0},
        {UPDATE, iface::PROP_PITCH, 0},
        {UPDATE, iface::PROP_FM_ENABLE, 0}}},
      {"Source noise to sine",
       iface::SRC_NOISE,
       0,
       iface::PROP_SOURCE,
       int32Value(iface::SRC_SINE),
       {{CHANGED, iface::PROP_SOURCE, 0},
        {UPDATE, iface::PROP_FREQUENCY, 1},
        {UPDATE, iface::PROP_PITCH, 1},
        {UPDATE, iface::PROP_FM_ENABLE, 1}}},
      {"Source to 7 with FM on",
       iface::SRC_SINE,
       1,
       iface::PROP_SOURCE,
       int32Value(7),
       {{CHANGED, iface::PROP_SOURCE, 0},
        {UPDATE, iface::PROP_FREQUENCY, 1},
        {UPDATE, iface::PROP_PITCH, 1},
        {UPDATE, iface::PROP_FM_ENABLE, 0},
        {CHANGED, iface::PROP_FM_ENABLE, 0},
        {UPDATE, iface::PROP_MOD_FREQUENCY, 0},
        {UPDATE, iface::PROP_MOD_INDEX, 0}}},
      {"Source to its value",
       iface::SRC_TRIANGLE,
       0,
       iface::PROP_SOURCE,
       int32Value(iface::SRC_TRIANGLE),
       {}},
      {"Enable FM from 0 to 1",
       iface::SRC_SINE,
       0,
       iface::PROP_FM_ENABLE,
       int32Value(1),
       {{CHANGED, iface::PROP_FM_ENABLE, 0},
        {UPDATE, iface::PROP_MOD_FREQUENCY, 1},
        {UPDATE, iface::PROP_MOD_INDEX, 1}}},
      {"Enable FM from 0 to 2",
       iface::SRC_SINE,
       0,
       iface::PROP_FM_ENABLE,
       int32Value(2),
       {{CHANGED, iface::PROP_FM_ENABLE, 0},
        {UPDATE, iface::PROP_MOD_FREQUENCY, 0},
        {UPDATE, iface::PROP_MOD_INDEX, 0}}},
      {"Enable FM on with the saw selected",
       iface::SRC_SAW,
       0,
       iface::PROP_FM_ENABLE,
       int32Value(1),
       {{CHANGED, iface::PROP_FM_ENABLE, 0},
        {UPDATE, iface::PROP_MOD_FREQUENCY, 1},
        {UPDATE, iface::PROP_MOD_INDEX, 1}}},
      {"Enable FM to its value", iface::SRC_SINE, 1, iface::PROP_FM_ENABLE, int32Value(1), {}},
      {"Pin Type, acceptable proposal",
       iface::SRC_SINE,
       0,
       iface::PROP_PIN_TYPE,
       pinTypeValue(iface::PIN_STREAM | iface::PIN_F64),
       {{SET_PIN_TYPE, 0, 0}, {CHANGED, iface::PROP_PIN_TYPE, 0}}},
      {"Pin Type, refused proposal",
       iface::SRC_SINE,
       0,
       iface::PROP_PIN_TYPE,
       pinTypeValue(iface::PIN_F64),
       {}},
  };

  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    RecordingHost host;
    host.recordSizes[iface::CB_UPDATE_PROPERTY] = iface::RECORD_SIZE;
    PlugIn* effect = host.load();
    // Written directly, because setProperty would send callbacks of its own and could switch FM
    // off while the scene is being set.
    effect->properties.source = edit.source;
    effect->properties.fmEnabled = edit.fmEnabled;
    host.calls.clear();

    // What the host could read of the concerned property at each callback.
    std::vector<std::pair<std::int32_t, Bytes>> seen;
    // Calls back into the plug-in while setProperty is still running, as a host may do on a
    // notification, and keeps what it read for the comparison at the end.
    host.onCall = [&](const HostCall& call) {
      if (call.code == CHANGED || call.code == UPDATE) {
        const std::int32_t id = concernedProperty(call);
        // Reading the pin type would make getProperty call the host again, and that extra call
        // would upset the count below.
        if (id != iface::PROP_PIN_TYPE) {
          seen.emplace_back(id, valueOf(effect, id));
        }
      }
    };
    // A copy that may be written to: the table is const, and a pitch edit can be clamped in place.
    Value value = edit.value;
    effect->setProperty(edit.id, value.bytes, 0);
    // seen is declared after host and destroyed before it, so the hook that refers to it is
    // removed once the edit is done.
    host.onCall = nullptr;

    // Checks that nothing extra was sent, and keeps the indexing below within the recorded calls.
    ASSERT_EQ(host.calls.size(), edit.callbacks.size());
    for (std::size_t k = 0; k < edit.callbacks.size(); ++k) {
      SCOPED_TRACE(k);
      const Expected& expected = edit.callbacks[k];
      const HostCall& call = host.calls[k];
      EXPECT_EQ(call.instance, effect);
      ASSERT_EQ(call.code, expected.code);
      if (expected.code == CHANGED) {
        EXPECT_EQ(call.p1, expected.id);
        EXPECT_EQ(call.p2, 0);
      } else if (expected.code == SET_PIN_TYPE) {
        EXPECT_EQ(call.p1, 0);
        // The proposal goes on under the caller's own address, not as a copy.
        EXPECT_EQ(call.p2, reinterpret_cast<std::intptr_t>(value.bytes));
      } else {
        EXPECT_EQ(call.p1, 2);
        // An update carries just the id and the enabled byte; name, type, size and descriptor must
        // all be zero, unlike in a declaration.
        Bytes record(iface::RECORD_SIZE, 0);
        record[iface::RECORD_ENABLED_OFFSET] = static_cast<std::uint8_t>(expected.enabled);
        putInt32(record, iface::RECORD_ID_OFFSET, expected.id);
        EXPECT_EQ(call.record, record);
      }
    }
    // Every field was stored before the first callback that concerns it.
    for (const auto& [id, bytes] : seen) {
      SCOPED_TRACE(id);
      // Compared with the value after the edit. If FM were cleared only after its change was
      // reported, the hook would have read 1 where 0 stands now.
      EXPECT_EQ(bytes, valueOf(effect, id));
    }
  }
}

TEST(SetProperty, NonNegativeSettersBoundBelowAndIgnoreNonFiniteValues) {
  const struct {
    std::int32_t id;
    // A pointer to member lets the three properties run through the same steps.
    double PropertyValues::*field;
  } setters[] = {{iface::PROP_AMPLITUDE, &PropertyValues::amplitude},
                 {iface::PROP_MOD_FREQUENCY, &PropertyValues::modFrequency},
                 {iface::PROP_MOD_INDEX, &PropertyValues::modIndex}};
  for (const auto& setter : setters) {
    SCOPED_TRACE(setter.id);
    RecordingHost host;
    PlugIn* effect = host.load();
    host.calls.clear();
    const struct {
      double sent;
      double stored;
      // A running total, not a count for each step. -3 is stored as 0, and a second -3 reports
      // again because the value sent, not the bounded one, is compared with the field. 5e9 passes
      // unchanged, as no upper bound cuts it, and NaN and both infinities leave value and total
      // alone.
      std::size_t callsAfter;
    } steps[] = {
        {-3.0, 0.0, 1}, {-3.0, 0.0, 2}, {5e9, 5e9, 3}, {NaN, 5e9, 3}, {INF, 5e9, 3}, {-INF, 5e9, 3},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.sent);
      Value value = doubleValue(step.sent);
      effect->setProperty(setter.id, value.bytes, 0);
      EXPECT_EQ(effect->properties.*setter.field, step.stored);
      // The bounded zero must be the positive one, which the comparison above cannot tell.
      EXPECT_FALSE(std::signbit(effect->properties.*setter.field));
      ASSERT_EQ(host.calls.size(), step.callsAfter);
      // The steps that send nothing see the same last call again; the list is never empty here,
      // since the first step already made one.
      EXPECT_EQ(host.calls.back().p1, setter.id);
    }
  }
}

TEST(SetProperty, MuteStoresAnyValueAndNotifiesOnlyOnChange) {
  RecordingHost host;
  PlugIn* effect = host.load();
  host.calls.clear();
  const struct {
    std::int32_t sent;
    // Sending 1 twice counts once. -5 is neither reduced to 0 or 1 nor refused, and going back to
    // 0 is a change like the others.
    std::size_t callsAfter;
  } steps[] = {{1, 1}, {1, 1}, {-5, 2}, {0, 3}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.sent);
    Value value = int32Value(step.sent);
    effect->setProperty(iface::PROP_MUTE, value.bytes, 0);
    EXPECT_EQ(effect->properties.mute, step.sent);
    // Compares the whole 64-byte block, so getProperty must also have written nothing beyond the
    // four bytes.
    EXPECT_EQ(valueOf(effect, iface::PROP_MUTE), bytesOf(int32Value(step.sent)));
    EXPECT_EQ(host.calls.size(), step.callsAfter);
  }
}

// An unknown source is kept as sent, but it is not sine, so FM is cleared. Selecting sine again
// makes FM available without bringing the old setting back.
TEST(SetProperty, SourceSevenIsStoredAndSwitchesModulationOffForGood) {
  RecordingHost host;
  PlugIn* effect = host.load();
  effect->properties.fmEnabled = 1;
  Value seven = int32Value(7);
  effect->setProperty(iface::PROP_SOURCE, seven.bytes, 0);
  EXPECT_EQ(effect->properties.source, 7);
  EXPECT_EQ(effect->properties.fmEnabled, 0);
  Value sine = int32Value(iface::SRC_SINE);
  effect->setProperty(iface::PROP_SOURCE, sine.bytes, 0);
  EXPECT_EQ(effect->properties.source, iface::SRC_SINE);
  EXPECT_EQ(effect->properties.fmEnabled, 0);
}

// Any number is kept as it came and not turned into 1, although only 1 enables the modulation
// properties.
TEST(SetProperty, EnableFmStoresTwoAsReceived) {
  RecordingHost host;
  PlugIn* effect = host.load();
  Value two = int32Value(2);
  effect->setProperty(iface::PROP_FM_ENABLE, two.bytes, 0);
  EXPECT_EQ(effect->properties.fmEnabled, 2);
  EXPECT_EQ(effect->properties.source, iface::SRC_SINE);
}

TEST(SetProperty, PitchIsClampedInTheCallersMemory) {
  RecordingHost host;
  PlugIn* effect = host.load();
  // A plain array, so that the write-back can be seen: octave 12 becomes 9 in the caller's memory
  // as well as in the instance, and the frequency follows from the clamped octave, 440 * 2^5 =
  // 14080.
  double triple[] = {12.0, 9.0, 0.0};
  effect->setProperty(iface::PROP_PITCH, triple, 0);
  EXPECT_EQ(triple[0], 9.0);
  EXPECT_EQ(effect->properties.octave, 9.0);
  EXPECT_EQ(effect->properties.frequency, 14080.0);
}

}  // namespace
