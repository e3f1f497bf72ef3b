// One record per property, with a descriptor that says how the host edits it.
#include "params/declarations.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "host/property_record.h"

namespace {

enum class Editor { none, range, onOff, pitch, sourceList };
enum class EditableWhen { always, fmEnabled, sineSource };

struct Declaration {
  std::int32_t id;
  const char* name;
  std::int32_t valueType;
  std::int32_t valueSize;
  Editor editor;
  EditableWhen editableWhen;
  std::int32_t addProperty;  // p1 of CB_ADD_PROPERTY
};

// In the order of declaration; the host takes the last one, Pin Type, with p1 0.
constexpr Declaration DECLARATIONS[] = {
    {PROP_MOD_FREQUENCY, "Modulation Frequency", VAL_DOUBLE, sizeof(double), Editor::range,
     EditableWhen::fmEnabled, 1},
    {PROP_MOD_INDEX, "Modulation Index", VAL_DOUBLE, sizeof(double), Editor::range,
     EditableWhen::fmEnabled, 1},
    {PROP_FM_ENABLE, "Enable FM (only for sine source)", VAL_SWITCH, sizeof(std::int32_t),
     Editor::onOff, EditableWhen::sineSource, 1},
    {PROP_PITCH, "Octave - Semitones - Cents", VAL_PITCH, 3 * sizeof(double), Editor::pitch,
     EditableWhen::always, 1},
    {PROP_FREQUENCY, "Frequency", VAL_DOUBLE, sizeof(double), Editor::range, EditableWhen::always,
     1},
    {PROP_AMPLITUDE, "Amplitude", VAL_DOUBLE, sizeof(double), Editor::range, EditableWhen::always,
     1},
    {PROP_SOURCE, "Source", VAL_CHOICE, sizeof(std::int32_t), Editor::sourceList,
     EditableWhen::always, 1},
    {PROP_MUTE, "Mute", VAL_SWITCH, sizeof(std::int32_t), Editor::onOff, EditableWhen::always, 1},
    {PROP_PIN_TYPE, "Pin Type", VAL_PIN_TYPE, sizeof(PinRecord), Editor::none, EditableWhen::always,
     0},
};

// The Source list, from the highest value down.
struct SourceChoice {
  const char* label;
  std::int32_t source;
};
constexpr SourceChoice SOURCE_CHOICES[] = {
    {"White Noise", SRC_NOISE}, {"Square", SRC_SQUARE}, {"Triangle", SRC_TRIANGLE},
    {"Saw Tooth", SRC_SAW},     {"Sine", SRC_SINE},
};
static_assert(std::size(SOURCE_CHOICES) == SOURCE_COUNT);

// The host's fixed contents of the range and pitch descriptors.
constexpr std::uint8_t RANGE_FLAG = 1;
constexpr std::uint8_t PITCH_BYTE = 2;
constexpr std::int32_t PITCH_WORD_B = 20;

// One record of each kind, rebuilt from zero at each use.
struct DescriptorStorage {
  RangeDescriptor range;
  SwitchDescriptor onOff;
  PitchDescriptor pitch;
  ChoiceDescriptor sourceList;
  ChoiceEntry sourceEntries[SOURCE_COUNT];
};

// Copies text and its NUL into a zero-filled field; the field's last byte stays NUL.
template <std::size_t N>
void copyText(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
}

bool isEditable(const PropertyValues& values, EditableWhen rule) {
  switch (rule) {
    case EditableWhen::fmEnabled:
      return values.fmEnabled == 1;
    case EditableWhen::sineSource:
      return values.source == SRC_SINE;
    case EditableWhen::always:
      break;
  }
  return true;
}

const void* buildRange(RangeDescriptor& range) {
  std::memset(&range, 0, sizeof range);
  range.kind = DESC_RANGE;
  range.size = sizeof range;
  range.rangeFlag = RANGE_FLAG;
  range.rangeWord = 0;
  range.upperLimit = std::numeric_limits<double>::max();  // no upper limit
  range.lowerLimit = 0.0;
  return &range;
}

const void* buildOnOff(SwitchDescriptor& onOff) {
  std::memset(&onOff, 0, sizeof onOff);
  onOff.kind = DESC_SWITCH;
  onOff.size = sizeof onOff;
  copyText(onOff.onLabel, "ON");
  copyText(onOff.offLabel, "OFF");
  return &onOff;
}

const void* buildPitch(PitchDescriptor& pitch) {
  std::memset(&pitch, 0, sizeof pitch);
  pitch.kind = DESC_PITCH;
  pitch.size = sizeof pitch;
  pitch.pitchByte = PITCH_BYTE;
  pitch.pitchWordB = PITCH_WORD_B;
  return &pitch;
}

// The entries point at the caller's source values, so the host may keep them while those live.
const void* buildSourceList(ChoiceDescriptor& list, ChoiceEntry (&entries)[SOURCE_COUNT],
                            const std::int32_t (&sourceValues)[SOURCE_COUNT]) {
  std::memset(&entries, 0, sizeof entries);
  for (std::size_t k = 0; k < SOURCE_COUNT; ++k) {
    copyText(entries[k].label, SOURCE_CHOICES[k].label);
    entries[k].value = &sourceValues[SOURCE_CHOICES[k].source];
  }
  std::memset(&list, 0, sizeof list);
  list.kind = DESC_CHOICE;
  list.size = sizeof list;
  list.count = SOURCE_COUNT;
  list.entries = entries;
  return &list;
}

const void* buildDescriptor(Editor editor, DescriptorStorage& storage,
                            const std::int32_t (&sourceValues)[SOURCE_COUNT]) {
  switch (editor) {
    case Editor::range:
      return buildRange(storage.range);
    case Editor::onOff:
      return buildOnOff(storage.onOff);
    case Editor::pitch:
      return buildPitch(storage.pitch);
    case Editor::sourceList:
      return buildSourceList(storage.sourceList, storage.sourceEntries, sourceValues);
    case Editor::none:
      break;
  }
  return nullptr;
}

}  // namespace

// Every record lives on this stack for the duration of its callback; each editable state is read as
// its record is built, so a change the host makes from a callback shows in the declarations that
// follow.
void declarePropertyList(const PropertyValues& values,
                         const std::int32_t (&sourceValues)[SOURCE_COUNT],
                         PropertyNotifier& notifier) {
  PropertyRecord record;
  DescriptorStorage storage;
  for (const Declaration& declaration : DECLARATIONS) {
    std::memset(&record, 0, sizeof record);
    record.enabled = isEditable(values, declaration.editableWhen) ? 1 : 0;
    record.valueType = declaration.valueType;
    record.valueSize = declaration.valueSize;
    record.id = declaration.id;
    copyText(record.name, declaration.name);
    record.descriptor = buildDescriptor(declaration.editor, storage, sourceValues);
    notifier.declare(declaration.addProperty, record);
  }
}
