/*
 * Builds the plugin's port list by questioning a live instance of the module rather than repeating
 * its figures. The declared records supply names, choices and limits, while defaults and ranges
 * come from reading properties back. Probing a range edits the instance, so the defaults are read
 * first, and the FM switch is turned on before the modulation properties are probed. A missing
 * property, a refused edit or a range the module cannot cover throws HostError, so no partial
 * description is returned.
 */
#include "lv2/ttl/plugin_description.h"

#include <algorithm>
#include <cfloat>
#include <stdexcept>

#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "host/property_ids.h"
#include "hostsim/substitute_host.h"
#include "lv2/float_amplitude.h"
#include "lv2/ports.h"

namespace {

// The modulation index has no upper bound in the module; a host's slider needs one.
constexpr double MOD_INDEX_SLIDER_MAX = 100.0;
// The buffer for this name is one element longer and zeroed, which leaves room for a terminator
// after 12 characters.
constexpr std::size_t DISPLAY_NAME_SIZE = 12;
constexpr std::size_t PIN_NAME_SIZE = 280;

// Checking the kind along with the id lets callers rely on the parts of the record that belong to
// that kind, such as limits or choices. The reference points to the host's own record, so it is
// used only while the host exists.
const DeclaredProperty& declared(const SubstituteHost& host, std::int32_t id,
                                 std::int32_t descriptorKind) {
  const DeclaredProperty* property = host.sheet().find(id);
  if (property == nullptr || property->descriptorKind != descriptorKind) {
    throw HostError("property " + std::to_string(id) + ": not declared with descriptor kind " +
                    std::to_string(descriptorKind));
  }
  return *property;
}

// A failed read throws, so a returned 0.0 is a value the module gave.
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
  // The edit stays in place afterwards: probing leaves the property at the probed value, which is
  // why a default can no longer be read from this instance.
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
// Braced initialisers run left to right, so the lower limit is probed first and the property is
// left at its upper bound. If a record allowed 0 but the setter raised it to 1, the minimum here
// would be 1.
Range storedRange(SubstituteHost& host, const DeclaredProperty& property) {
  return {storedFor(host, property.id, property.lowerLimit),
          storedFor(host, property.id, property.upperLimit)};
}

// A port's range must lie within what the module takes.
Range within(const Range& chosen, const Range& module, const std::string& what) {
  // The condition is written as a negated conjunction so that a NaN bound, for which every
  // comparison is false, is refused too. A range whose ends are equal is refused as well.
  if (!(chosen.minimum >= module.minimum && chosen.maximum <= module.maximum &&
        chosen.minimum < chosen.maximum)) {
    throw HostError(what + ": the port's range lies outside the module's");
  }
  return chosen;
}

// "Octave - Semitones - Cents": the three component names of the pitch property.
std::vector<std::string> pitchComponentNames(const std::string& name) {
  // Each separator is three characters long, so the search resumes at + 3. In "Octave - Semitones
  // - Cents" the separators are found at 6 and 18, and the parts start at 0, 9 and 21.
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = name.find(" - ", start)) != std::string::npos; start = at + 3) {
    parts.push_back(name.substr(start, at - start));
  }
  // The text after the last separator is a part too; a name without separators gives one part and
  // is refused below.
  parts.push_back(name.substr(start));
  if (parts.size() != 3) {
    throw HostError("pitch property \"" + name + "\": not three components");
  }
  return parts;
}

PortDescription controlInput(std::uint32_t index, const char* symbol, const std::string& name,
                             const std::string& comment) {
  PortDescription port;
  port.index = index;
  port.symbol = symbol;
  port.name = name;
  port.comment = comment;
  port.kind = PortKind::controlInput;
  return port;
}

PortDescription toggle(std::uint32_t index, const char* symbol, const std::string& name,
                       const std::string& comment, bool on) {
  PortDescription port = controlInput(index, symbol, name, comment);
  port.toggled = true;
  port.minimum = 0.0;
  port.maximum = 1.0;
  port.defaultValue = on ? 1.0 : 0.0;
  return port;
}

// The port takes its visible name from the module's record, while the symbol is fixed here.
PortDescription number(std::uint32_t index, const char* symbol, const DeclaredProperty& property,
                       const char* comment, const char* unit, double defaultValue,
                       const Range& range) {
  PortDescription port = controlInput(index, symbol, property.name, comment);
  port.unit = unit;
  port.defaultValue = defaultValue;
  port.minimum = range.minimum;
  port.maximum = range.maximum;
  return port;
}

}  // namespace

// Searches in list order. The reference points into `ports`, so it lasts only as long as that
// vector is neither changed nor destroyed.
const PortDescription& PluginDescription::port(const std::string& symbol) const {
  for (const PortDescription& candidate : ports) {
    if (candidate.symbol == symbol) {
      return candidate;
    }
  }
  throw std::out_of_range("no port " + symbol);
}

// The steps depend on their order: check the records, read the defaults, probe the ranges, then
// build the ports. Ports are appended in ascending index, from the audio output at 0 to the cents
// at 10.
PluginDescription describeModule(const std::string& modulePath) {
  HostSettings settings;
  settings.sampleWidthBits = HOST_SAMPLE_WIDTH_BITS;
  SubstituteHost host(modulePath, settings);
  const DeclaredProperty& source = declared(host, PROP_SOURCE, DESC_CHOICE);
  const DeclaredProperty& frequency = declared(host, PROP_FREQUENCY, DESC_RANGE);
  const DeclaredProperty& amplitude = declared(host, PROP_AMPLITUDE, DESC_RANGE);
  const DeclaredProperty& fm = declared(host, PROP_FM_ENABLE, DESC_SWITCH);
  const DeclaredProperty& modFrequency = declared(host, PROP_MOD_FREQUENCY, DESC_RANGE);
  const DeclaredProperty& modIndex = declared(host, PROP_MOD_INDEX, DESC_RANGE);
  const DeclaredProperty& mute = declared(host, PROP_MUTE, DESC_SWITCH);
  const DeclaredProperty& pitch = declared(host, PROP_PITCH, DESC_PITCH);

  PluginDescription plugin;
  char displayName[DISPLAY_NAME_SIZE + 1] = {};
  host.effect().getName(displayName);
  plugin.name = displayName;

  // The defaults: a new instance's values, read before any edit.
  const double sourceDefault = readInt(host, PROP_SOURCE);
  // The two switches are read differently: FM counts as on only at exactly 1, mute at any nonzero
  // value.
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
  // Frequency and amplitude are probed while FM still has its initial state; the switch is changed
  // only after them.
  const Range amplitudeRange = storedRange(host, amplitude);
  std::int32_t on = 1;
  if (host.trySet(PROP_FM_ENABLE, &on) != EditResult::applied) {
    throw HostError("property \"" + fm.name + "\": not editable on a new instance");
  }
  const Range modFrequencyRange = storedRange(host, modFrequency);
  const Range modIndexRange = storedRange(host, modIndex);
  // The largest finite doubles lie beyond any narrower bound, so the setter's clamp decides what
  // is read back. The chained condition runs in order and stops at the first failure: set low,
  // read, set high, read. Reading after both edits would yield the upper bounds twice.
  double lowest[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
  double highest[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
  double pitchMinimum[3], pitchMaximum[3];
  if (host.trySet(PROP_PITCH, lowest) != EditResult::applied ||
      !host.read(PROP_PITCH, pitchMinimum) ||
      host.trySet(PROP_PITCH, highest) != EditResult::applied ||
      !host.read(PROP_PITCH, pitchMaximum)) {
    throw HostError("property \"" + pitch.name + "\": its bounds could not be probed");
  }

  char pinName[PIN_NAME_SIZE] = {};
  host.effect().getPinName(0, SIDE_OUTPUT, pinName);
  PortDescription out;
  out.index = PORT_OUT;
  out.symbol = "out";
  out.name = pinName;
  out.comment = "The generated signal as 32-bit floats, full scale 1.0.";
  out.kind = PortKind::audioOutput;
  plugin.ports.push_back(out);

  PortDescription sourcePort =
      controlInput(PORT_SOURCE, "source", source.name, "The waveform to generate.");
  for (const PropertyChoice& choice : source.choices) {
    sourcePort.scalePoints.push_back({choice.label, static_cast<double>(choice.value)});
  }
  // This must come before front() and back() below, which are undefined on an empty vector.
  if (sourcePort.scalePoints.empty()) {
    throw HostError("property \"" + source.name + "\": no choices");
  }
  // Sorting by value makes the first and last scale points the port's range: choices 2, 0, 1
  // become 0, 1, 2 and give 0 to 2.
  std::sort(sourcePort.scalePoints.begin(), sourcePort.scalePoints.end(),
            [](const ScalePoint& a, const ScalePoint& b) { return a.value < b.value; });
  sourcePort.integer = true;
  sourcePort.enumeration = true;
  sourcePort.minimum = sourcePort.scalePoints.front().value;
  sourcePort.maximum = sourcePort.scalePoints.back().value;
  sourcePort.defaultValue = sourceDefault;
  plugin.ports.push_back(sourcePort);

  PortDescription frequencyPort =
      number(PORT_FREQUENCY, "frequency", frequency,
             "The frequency of the periodic sources; not applied while the source is noise.",
             "units:hz", frequencyDefault, frequencyRange);
  frequencyPort.logarithmic = true;
  plugin.ports.push_back(frequencyPort);

  // Float full scale is the loudest a float output carries unclipped.
  plugin.ports.push_back(
      number(PORT_AMPLITUDE, "amplitude", amplitude,
             "The peak value, as a share of full scale (1.0).", "units:coef", amplitudeDefault,
             within({amplitudeRange.minimum, FLOAT_FULL_SCALE}, amplitudeRange, amplitude.name)));

  plugin.ports.push_back(toggle(PORT_FM, "fm", fm.name,
                                "Frequency modulation of the sine; applied only while the source "
                                "is the sine.",
                                fmDefault));

  // The modulation frequency spans the frequency's own range, which also keeps a logarithmic
  // scale above zero.
  PortDescription modFrequencyPort =
      number(PORT_MOD_FREQUENCY, "mod_frequency", modFrequency,
             "The frequency of the modulating sine; applied only while FM is on.", "units:hz",
             modFrequencyDefault, within(frequencyRange, modFrequencyRange, modFrequency.name));
  modFrequencyPort.logarithmic = true;
  plugin.ports.push_back(modFrequencyPort);

  // The upper end is the slider's 100, not the module's own limit. If the module stored less than
  // 100 for its upper limit, within() would throw instead of shortening the slider.
  plugin.ports.push_back(
      number(PORT_MOD_INDEX, "mod_index", modIndex,
             "The peak phase deviation of the modulation; applied only while FM is on.", "#radian",
             modIndexDefault,
             within({modIndexRange.minimum, MOD_INDEX_SLIDER_MAX}, modIndexRange, modIndex.name)));

  // The port has the opposite sense of the mute property: an instance that starts unmuted gives a
  // default of 1.0.
  PortDescription enabled = toggle(PORT_ENABLED, "enabled", "Enabled",
                                   "Off is the module's " + mute.name + ": silence.", !muteDefault);
  enabled.enablesPlugin = true;
  plugin.ports.push_back(enabled);

  // Names, symbols, comments, port indices and probed bounds are all matched by position, so each
  // must keep the order octave, semitone, cents. At k = 2, for instance, the third name goes with
  // PORT_CENTS and pitchMaximum[2].
  const std::vector<std::string> pitchNames = pitchComponentNames(pitch.name);
  const char* pitchSymbols[] = {"octave", "semitone", "cents"};
  const char* pitchComments[] = {
      "The octave of the frequency's nearest note (440 Hz lies in octave 4).",
      "The semitone of that note within its octave (0 is C, 9 is A).",
      "The frequency's distance from that note."};
  const std::uint32_t pitchPorts[] = {PORT_OCTAVE, PORT_SEMITONE, PORT_CENTS};
  for (std::size_t k = 0; k < 3; ++k) {
    PortDescription port;
    port.index = pitchPorts[k];
    port.symbol = pitchSymbols[k];
    port.name = pitchNames[k];
    port.comment = pitchComments[k];
    port.kind = PortKind::controlOutput;
    port.minimum = pitchMinimum[k];
    port.maximum = pitchMaximum[k];
    // Octave and semitone are whole numbers; the cents are not.
    port.integer = pitchPorts[k] != PORT_CENTS;
    port.unit = pitchPorts[k] == PORT_CENTS ? "units:cent" : "";
    plugin.ports.push_back(port);
  }
  return plugin;
}
