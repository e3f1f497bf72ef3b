#include "adapter/generator_description.h"

#include <algorithm>
#include <cfloat>

#include "adapter/float_amplitude.h"
#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "host/property_ids.h"
#include "hostsim/substitute_host.h"

namespace {

// The modulation index has no upper bound in the module; a host's slider needs one.
constexpr double MOD_INDEX_SLIDER_MAX = 100.0;
constexpr std::size_t DISPLAY_NAME_SIZE = 12;
constexpr std::size_t PIN_NAME_SIZE = 280;

HostSettings descriptionSettings() {
  HostSettings settings;
  settings.sampleWidthBits = HOST_SAMPLE_WIDTH_BITS;
  return settings;
}

const DeclaredProperty& declared(const SubstituteHost& host, std::int32_t id,
                                 std::int32_t descriptorKind) {
  const DeclaredProperty* property = host.sheet().find(id);
  if (property == nullptr || property->descriptorKind != descriptorKind) {
    throw HostError("property " + std::to_string(id) + ": not declared with descriptor kind " +
                    std::to_string(descriptorKind));
  }
  return *property;
}

double readDouble(SubstituteHost& host, std::int32_t id) {
  double value = 0.0;
  if (!host.read(id, &value)) {
    throw HostError("property " + std::to_string(id) + ": getProperty failed");
  }
  return value;
}

std::int32_t readInt(SubstituteHost& host, std::int32_t id) {
  std::int32_t value = 0;
  if (!host.read(id, &value)) {
    throw HostError("property " + std::to_string(id) + ": getProperty failed");
  }
  return value;
}

// What the module stores when it is given `proposed`: the bound its setter applies.
double storedFor(SubstituteHost& host, std::int32_t id, double proposed) {
  if (host.trySet(id, &proposed) != EditResult::applied) {
    throw HostError("property " + std::to_string(id) + ": not editable while probing its range");
  }
  return readDouble(host, id);
}

// The range that an edit stores, from the record's own limits: the setter's bounds where it has
// them, the record's limits where it has none.
struct Range {
  double minimum, maximum;
};
Range storedRange(SubstituteHost& host, const DeclaredProperty& property) {
  return {storedFor(host, property.id, property.lowerLimit),
          storedFor(host, property.id, property.upperLimit)};
}

// A control's range must lie within what the module takes.
Range within(const Range& chosen, const Range& module, const std::string& what) {
  if (!(chosen.minimum >= module.minimum && chosen.maximum <= module.maximum &&
        chosen.minimum < chosen.maximum)) {
    throw HostError(what + ": the control's range lies outside the module's");
  }
  return chosen;
}

// "Octave - Semitones - Cents": the three component names of the pitch property.
std::vector<std::string> pitchComponentNames(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = name.find(" - ", start)) != std::string::npos; start = at + 3) {
    parts.push_back(name.substr(start, at - start));
  }
  parts.push_back(name.substr(start));
  if (parts.size() != PITCH_COMPONENT_COUNT) {
    throw HostError("pitch property \"" + name + "\": not three components");
  }
  return parts;
}

ControlDescription control(const std::string& name, double defaultValue, const Range& range) {
  ControlDescription described;
  described.name = name;
  described.defaultValue = defaultValue;
  described.minimum = range.minimum;
  described.maximum = range.maximum;
  return described;
}

GeneratorDescription describe(SubstituteHost& host) {
  const DeclaredProperty& source = declared(host, PROP_SOURCE, DESC_CHOICE);
  const DeclaredProperty& frequency = declared(host, PROP_FREQUENCY, DESC_RANGE);
  const DeclaredProperty& amplitude = declared(host, PROP_AMPLITUDE, DESC_RANGE);
  const DeclaredProperty& fm = declared(host, PROP_FM_ENABLE, DESC_SWITCH);
  const DeclaredProperty& modFrequency = declared(host, PROP_MOD_FREQUENCY, DESC_RANGE);
  const DeclaredProperty& modIndex = declared(host, PROP_MOD_INDEX, DESC_RANGE);
  const DeclaredProperty& mute = declared(host, PROP_MUTE, DESC_SWITCH);
  const DeclaredProperty& pitch = declared(host, PROP_PITCH, DESC_PITCH);

  GeneratorDescription generator;
  char displayName[DISPLAY_NAME_SIZE + 1] = {};
  host.effect().getName(displayName);
  generator.name = displayName;

  // The defaults: a new instance's values, read before any edit.
  const double sourceDefault = readInt(host, PROP_SOURCE);
  const bool fmDefault = readInt(host, PROP_FM_ENABLE) == 1;
  const bool muteDefault = readInt(host, PROP_MUTE) != 0;
  const double frequencyDefault = readDouble(host, PROP_FREQUENCY);
  const double amplitudeDefault = floatAmplitudeOf(readDouble(host, PROP_AMPLITUDE));
  const double modFrequencyDefault = readDouble(host, PROP_MOD_FREQUENCY);
  const double modIndexDefault = readDouble(host, PROP_MOD_INDEX);

  // The ranges: what the module stores for edits at its records' limits. The modulation
  // properties are editable only while FM is on, and the pitch components are clamped by its
  // setter.
  const Range frequencyRange = storedRange(host, frequency);
  const Range amplitudeRange = storedRange(host, amplitude);
  std::int32_t on = 1;
  if (host.trySet(PROP_FM_ENABLE, &on) != EditResult::applied) {
    throw HostError("property \"" + fm.name + "\": not editable on a new instance");
  }
  const Range modFrequencyRange = storedRange(host, modFrequency);
  const Range modIndexRange = storedRange(host, modIndex);
  double lowest[PITCH_COMPONENT_COUNT] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
  double highest[PITCH_COMPONENT_COUNT] = {DBL_MAX, DBL_MAX, DBL_MAX};
  double pitchMinimum[PITCH_COMPONENT_COUNT], pitchMaximum[PITCH_COMPONENT_COUNT];
  if (host.trySet(PROP_PITCH, lowest) != EditResult::applied ||
      !host.read(PROP_PITCH, pitchMinimum) ||
      host.trySet(PROP_PITCH, highest) != EditResult::applied ||
      !host.read(PROP_PITCH, pitchMaximum)) {
    throw HostError("property \"" + pitch.name + "\": its bounds could not be probed");
  }

  char pinName[PIN_NAME_SIZE] = {};
  host.effect().getPinName(0, SIDE_OUTPUT, pinName);
  generator.outputName = pinName;

  // The Source list as the module declares it, labels and values, in the order of the values.
  ControlDescription& sourceControl = generator.controls[indexOf(Control::source)];
  sourceControl.name = source.name;
  for (const PropertyChoice& choice : source.choices) {
    sourceControl.choices.push_back({choice.label, choice.value});
  }
  if (sourceControl.choices.empty()) {
    throw HostError("property \"" + source.name + "\": no choices");
  }
  std::sort(sourceControl.choices.begin(), sourceControl.choices.end(),
            [](const ControlChoice& a, const ControlChoice& b) { return a.value < b.value; });
  sourceControl.minimum = sourceControl.choices.front().value;
  sourceControl.maximum = sourceControl.choices.back().value;
  sourceControl.defaultValue = sourceDefault;

  generator.controls[indexOf(Control::frequency)] =
      control(frequency.name, frequencyDefault, frequencyRange);
  // Float full scale is the loudest a float output carries unclipped.
  generator.controls[indexOf(Control::amplitude)] =
      control(amplitude.name, amplitudeDefault,
              within({amplitudeRange.minimum, FLOAT_FULL_SCALE}, amplitudeRange, amplitude.name));
  generator.controls[indexOf(Control::fm)] = control(fm.name, fmDefault ? 1.0 : 0.0, {0.0, 1.0});
  // The modulation frequency spans the frequency's own range, which also keeps a logarithmic
  // scale above zero.
  generator.controls[indexOf(Control::modFrequency)] =
      control(modFrequency.name, modFrequencyDefault,
              within(frequencyRange, modFrequencyRange, modFrequency.name));
  generator.controls[indexOf(Control::modIndex)] =
      control(modIndex.name, modIndexDefault,
              within({modIndexRange.minimum, MOD_INDEX_SLIDER_MAX}, modIndexRange, modIndex.name));
  generator.controls[indexOf(Control::enabled)] =
      control(mute.name, muteDefault ? 0.0 : 1.0, {0.0, 1.0});

  const std::vector<std::string> pitchNames = pitchComponentNames(pitch.name);
  for (std::size_t k = 0; k < PITCH_COMPONENT_COUNT; ++k) {
    generator.pitch[k] = {pitchNames[k], pitchMinimum[k], pitchMaximum[k]};
  }
  return generator;
}

}  // namespace

GeneratorDescription describeGenerator(const std::string& modulePath) {
  SubstituteHost host(modulePath, descriptionSettings());
  return describe(host);
}

GeneratorDescription describeGenerator(const ModuleExports& exports) {
  SubstituteHost host(exports, descriptionSettings());
  return describe(host);
}
