// The host's copies of the declarations against the records the module sends: the same library
// loaded once more with the recording host's callback, which keeps the raw records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/interface/interface.h"
#include "tests/support/recording_host.h"

namespace {

// One declaration as it arrived: the record, the descriptor bytes and the choice entries.
struct RawDeclaration {
  // A flat copy: its pointers still lead into the module. The name is read through it after the
  // instance is unloaded, so the names have to outlive the instance.
  PropertyRecord record;
  std::vector<std::uint8_t> descriptor;
  std::vector<ChoiceEntry> entries;
  std::vector<std::int32_t> entryValues;
};

// Copies a declaration during the call: the descriptor may live in the instance, which is gone
// once the test looks.
RawDeclaration copyDeclaration(const HostCall& call) {
  RawDeclaration raw{};
  // The call holds the record as plain bytes, so it is copied into a typed object and not read
  // through a cast pointer.
  std::memcpy(&raw.record, call.record.data(), sizeof raw.record);
  // Without a descriptor the byte vector stays empty, which the comparison below takes to mean
  // descriptor kind 0.
  if (raw.record.descriptor != nullptr) {
    // A descriptor starts with two 32-bit integers, its kind and its size in bytes. The size is
    // needed first, to know how many bytes to copy.
    std::int32_t header[2];
    std::memcpy(header, raw.record.descriptor, sizeof header);
    const auto* bytes = static_cast<const std::uint8_t*>(raw.record.descriptor);
    raw.descriptor.assign(bytes, bytes + header[1]);
    if (header[0] == iface::DESC_CHOICE) {
      const auto* list = static_cast<const ChoiceDescriptor*>(raw.record.descriptor);
      raw.entries.assign(list->entries, list->entries + list->count);
      for (const ChoiceEntry& entry : raw.entries) {
        // An entry points at its value and does not hold it, so the value is fetched now, while
        // the instance is alive.
        raw.entryValues.push_back(*entry.value);
      }
    }
  }
  return raw;
}

// The library's own instance, made with the recording host's callback; the host answers a sample
// width other than 2, as the substitute host's default 16 bits do.
std::vector<RawDeclaration> declarationsOf(const ModuleExports& exports) {
  // The callback and the record size are set before the module is loaded, because it may call the
  // host from its constructor on. The instance is unloaded before the return, so whatever the test
  // needs from it must have been copied during the calls.
  RecordingHost host;
  host.sampleWidth = 0;
  // copyDeclaration reads this many bytes out of each recorded call, so the two sizes have to
  // agree.
  host.recordSizes[iface::CB_ADD_PROPERTY] = sizeof(PropertyRecord);
  std::vector<RawDeclaration> captured;
  host.onCall = [&](const HostCall& call) {
    if (call.code == iface::CB_ADD_PROPERTY) {
      captured.push_back(copyDeclaration(call));
    }
  };
  ZKEffect* effect = exports.loadEffect(RecordingHost::callback(), 0, 0);
  effect->declareProperties();
  exports.unloadEffect(effect);
  return captured;
}

// Rebuilds a typed descriptor from the copied bytes. The caller must choose the type by the kind,
// and the bytes must number at least the size of that type, as no length is checked here.
template <typename Descriptor>
Descriptor descriptorOf(const RawDeclaration& raw) {
  Descriptor descriptor{};
  std::memcpy(&descriptor, raw.descriptor.data(), sizeof descriptor);
  return descriptor;
}

TEST(Declarations, TheSheetHoldsACopyOfEveryRecordTheModuleSends) {
  // One loaded library serves both instances, the recorded one and the host's, so that the two
  // sets of declarations come from the same code. They are still separate instances, which is why
  // texts are compared by content and not by address.
  const ModuleLibrary library(modulePath);
  const std::vector<RawDeclaration> raw = declarationsOf(library.exports());
  const SubstituteHost host(library.exports(), HostSettings{});
  const std::vector<DeclaredProperty>& sheet = host.sheet().properties();

  ASSERT_EQ(raw.size(), 9u);
  // An assertion and not an expectation: the loop indexes both lists with the same k, so unequal
  // lengths must end the test here.
  ASSERT_EQ(sheet.size(), raw.size());
  for (std::size_t k = 0; k < raw.size(); ++k) {
    const PropertyRecord& record = raw[k].record;
    const DeclaredProperty& copy = sheet[k];
    SCOPED_TRACE(record.name);
    EXPECT_EQ(copy.id, record.id);
    EXPECT_EQ(copy.name, std::string(record.name));
    EXPECT_EQ(copy.valueType, record.valueType);
    EXPECT_EQ(copy.valueSize, record.valueSize);
    // The record keeps the state as an integer and the sheet as a bool, so any nonzero value
    // counts as enabled.
    EXPECT_EQ(copy.enabled, record.enabled != 0);
    EXPECT_FALSE(copy.changed);
    if (raw[k].descriptor.empty()) {
      EXPECT_EQ(copy.descriptorKind, 0);
      continue;
    }
    std::int32_t kind;
    std::memcpy(&kind, raw[k].descriptor.data(), sizeof kind);
    EXPECT_EQ(copy.descriptorKind, kind);
    switch (kind) {
      case iface::DESC_RANGE: {
        const auto range = descriptorOf<RangeDescriptor>(raw[k]);
        EXPECT_EQ(copy.lowerLimit, range.lowerLimit);
        EXPECT_EQ(copy.upperLimit, range.upperLimit);
        break;
      }
      case iface::DESC_SWITCH: {
        const auto labels = descriptorOf<SwitchDescriptor>(raw[k]);
        EXPECT_EQ(copy.onLabel, std::string(labels.onLabel));
        EXPECT_EQ(copy.offLabel, std::string(labels.offLabel));
        break;
      }
      case iface::DESC_PITCH: {
        const auto pitch = descriptorOf<PitchDescriptor>(raw[k]);
        // Compares the whole descriptor byte by byte, its kind and size included, so a new field
        // is covered without a change here.
        EXPECT_EQ(std::memcmp(&copy.pitch, &pitch, sizeof pitch), 0);
        break;
      }
      case iface::DESC_CHOICE:
        // Guards the indexing of both lists in the loop below.
        ASSERT_EQ(copy.choices.size(), raw[k].entries.size());
        for (std::size_t e = 0; e < copy.choices.size(); ++e) {
          EXPECT_EQ(copy.choices[e].label, std::string(raw[k].entries[e].label));
          EXPECT_EQ(copy.choices[e].value, raw[k].entryValues[e]);
        }
        break;
      // A kind with no comparison of its own fails the test, so a new descriptor type cannot pass
      // unchecked.
      default:
        ADD_FAILURE() << "descriptor kind " << kind;
    }
  }
}

// What a person sees in the sheet of a new instance, written out from the module's interface.
TEST(Declarations, ANewInstanceShowsTheNinePropertiesInDeclarationOrder) {
  const SubstituteHost host(modulePath, HostSettings{});
  // The expected sheet entry. The size is a size_t so that it can be given by sizeof where it
  // depends on the platform, and the sheet's own size is cast to match.
  struct Row {
    std::int32_t id;
    const char* name;
    std::int32_t valueType;
    std::size_t valueSize;
    bool enabled;
    std::int32_t kind;
  };
  // The order is part of what is tested. Only the two modulation rows start disabled. The pitch
  // takes 24 bytes, three doubles of 8: octave, semitones and cents.
  const Row rows[] = {
      {iface::PROP_MOD_FREQUENCY, "Modulation Frequency", iface::VAL_DOUBLE, 8, false,
       iface::DESC_RANGE},
      {iface::PROP_MOD_INDEX, "Modulation Index", iface::VAL_DOUBLE, 8, false, iface::DESC_RANGE},
      {iface::PROP_FM_ENABLE, "Enable FM (only for sine source)", iface::VAL_SWITCH, 4, true,
       iface::DESC_SWITCH},
      {iface::PROP_PITCH, "Octave - Semitones - Cents", iface::VAL_PITCH, 24, true,
       iface::DESC_PITCH},
      {iface::PROP_FREQUENCY, "Frequency", iface::VAL_DOUBLE, 8, true, iface::DESC_RANGE},
      {iface::PROP_AMPLITUDE, "Amplitude", iface::VAL_DOUBLE, 8, true, iface::DESC_RANGE},
      {iface::PROP_SOURCE, "Source", iface::VAL_CHOICE, 4, true, iface::DESC_CHOICE},
      {iface::PROP_MUTE, "Mute", iface::VAL_SWITCH, 4, true, iface::DESC_SWITCH},
      {iface::PROP_PIN_TYPE, "Pin Type", iface::VAL_PIN_TYPE, sizeof(PinRecord), true,
       0},  // 60 on win32
  };
  const std::vector<DeclaredProperty>& sheet = host.sheet().properties();
  ASSERT_EQ(sheet.size(), std::size(rows));
  for (std::size_t k = 0; k < sheet.size(); ++k) {
    SCOPED_TRACE(rows[k].name);
    EXPECT_EQ(sheet[k].id, rows[k].id);
    EXPECT_EQ(sheet[k].name, rows[k].name);
    EXPECT_EQ(sheet[k].valueType, rows[k].valueType);
    EXPECT_EQ(static_cast<std::size_t>(sheet[k].valueSize), rows[k].valueSize);
    EXPECT_EQ(sheet[k].enabled, rows[k].enabled);
    EXPECT_EQ(sheet[k].descriptorKind, rows[k].kind);
    // Compares addresses: a lookup by id or by name has to return the sheet's own element and not
    // a copy.
    EXPECT_EQ(host.sheet().find(rows[k].id), &sheet[k]);
    EXPECT_EQ(host.sheet().find(std::string(rows[k].name)), &sheet[k]);
  }
  const DeclaredProperty& source = *host.sheet().find(iface::PROP_SOURCE);
  const char* labels[] = {"White Noise", "Square", "Triangle", "Saw Tooth", "Sine"};
  ASSERT_EQ(source.choices.size(), 5u);
  for (std::size_t e = 0; e < 5; ++e) {
    EXPECT_EQ(source.choices[e].label, labels[e]);
    // The values run against the order of the list: White Noise at position 0 has value 4, Sine at
    // position 4 has value 0. A position in the list therefore cannot serve as the value.
    EXPECT_EQ(source.choices[e].value, static_cast<std::int32_t>(4 - e));
  }
  const DeclaredProperty& mute = *host.sheet().find(iface::PROP_MUTE);
  EXPECT_EQ(mute.onLabel, "ON");
  EXPECT_EQ(mute.offLabel, "OFF");
  const DeclaredProperty& amplitude = *host.sheet().find(iface::PROP_AMPLITUDE);
  EXPECT_EQ(amplitude.lowerLimit, 0.0);
  // The largest finite double, so the amplitude has in effect no upper limit.
  EXPECT_EQ(amplitude.upperLimit, 1.7976931348623157e+308);
  // An id or a name that was not declared gives a null pointer.
  EXPECT_EQ(host.sheet().find(99), nullptr);
  EXPECT_EQ(host.sheet().find(std::string("Volume")), nullptr);
}

}  // namespace
