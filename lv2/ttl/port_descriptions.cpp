/*
 * Turns the generator's description of the module into a list of PortDescription records, from
 * which the Turtle text and the ranges header are written. describeBundle appends them one by one:
 * the audio output, the control inputs, then the pitch outputs. The toggle and number helpers both
 * start from controlInput and add the range and default. The flags set here steer the writers:
 * they decide whether a value is printed whole or with a decimal point, and whether a control gets
 * a declared range.
 */
#include "lv2/ttl/port_descriptions.h"

#include <stdexcept>

#include "lv2/ports.h"

namespace {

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

// The name is passed separately from the control because the enabled port shows a name other than
// its control's. The toggled flag makes the Turtle writer print 0 and 1 without a decimal point
// and keeps the port out of the declared ranges.
PortDescription toggle(std::uint32_t index, const char* symbol, const std::string& name,
                       const std::string& comment, const ControlDescription& control) {
  PortDescription port = controlInput(index, symbol, name, comment);
  port.toggled = true;
  port.minimum = control.minimum;
  port.maximum = control.maximum;
  port.defaultValue = control.defaultValue;
  return port;
}

PortDescription number(std::uint32_t index, const char* symbol, const ControlDescription& control,
                       const char* comment, const char* unit) {
  PortDescription port = controlInput(index, symbol, control.name, comment);
  port.unit = unit;
  port.defaultValue = control.defaultValue;
  port.minimum = control.minimum;
  port.maximum = control.maximum;
  return port;
}

}  // namespace

// A linear search by exact symbol; the first match wins. The reference points into the ports
// vector, so it lasts only while the bundle lives and its ports are not changed.
const PortDescription& BundleDescription::port(const std::string& symbol) const {
  for (const PortDescription& candidate : ports) {
    if (candidate.symbol == symbol) {
      return candidate;
    }
  }
  throw std::out_of_range("no port " + symbol);
}

BundleDescription describeBundle(const GeneratorDescription& generator) {
  BundleDescription bundle;
  bundle.name = generator.name;

  PortDescription out;
  out.index = PORT_OUT;
  out.symbol = "out";
  out.name = generator.outputName;
  out.comment = "The generated signal as 32-bit floats, full scale 1.0.";
  out.kind = PortKind::audioOutput;
  bundle.ports.push_back(out);

  const ControlDescription& source = generator.control(Control::source);
  PortDescription sourcePort =
      controlInput(PORT_SOURCE, "source", source.name, "The waveform to generate.");
  for (const ControlChoice& choice : source.choices) {
    // The label doubles as a key: presets name their source by it, and the value stored here is
    // what they then write.
    sourcePort.scalePoints.push_back({choice.label, static_cast<double>(choice.value)});
  }
  sourcePort.integer = true;
  sourcePort.enumeration = true;
  sourcePort.minimum = source.minimum;
  sourcePort.maximum = source.maximum;
  sourcePort.defaultValue = source.defaultValue;
  bundle.ports.push_back(sourcePort);

  PortDescription frequencyPort = number(
      PORT_FREQUENCY, "frequency", generator.control(Control::frequency),
      "The frequency of the periodic sources; not applied while the source is noise.", "units:hz");
  frequencyPort.logarithmic = true;
  bundle.ports.push_back(frequencyPort);

  bundle.ports.push_back(number(PORT_AMPLITUDE, "amplitude", generator.control(Control::amplitude),
                                "The peak value, as a share of full scale (1.0).", "units:coef"));

  const ControlDescription& fm = generator.control(Control::fm);
  bundle.ports.push_back(toggle(PORT_FM, "fm", fm.name,
                                "Frequency modulation of the sine; applied only while the source "
                                "is the sine.",
                                fm));

  PortDescription modFrequencyPort =
      number(PORT_MOD_FREQUENCY, "mod_frequency", generator.control(Control::modFrequency),
             "The frequency of the modulating sine; applied only while FM is on.", "units:hz");
  modFrequencyPort.logarithmic = true;
  bundle.ports.push_back(modFrequencyPort);

  bundle.ports.push_back(number(
      PORT_MOD_INDEX, "mod_index", generator.control(Control::modIndex),
      "The peak phase deviation of the modulation; applied only while FM is on.", "#radian"));

  const ControlDescription& enabled = generator.control(Control::enabled);
  // The module's own name for this control goes into the comment, since the port reads the other
  // way round: its off state is what that name describes.
  PortDescription enabledPort =
      toggle(PORT_ENABLED, "enabled", "Enabled",
             "Off is the module's " + enabled.name + ": silence.", enabled);
  enabledPort.designatesEnabled = true;
  bundle.ports.push_back(enabledPort);

  const char* pitchSymbols[] = {"octave", "semitone", "cents"};
  const char* pitchComments[] = {
      "The octave of the frequency's nearest note (440 Hz lies in octave 4).",
      "The semitone of that note within its octave (0 is C, 9 is A).",
      "The frequency's distance from that note."};
  // The symbols, comments, PITCH_PORTS and generator.pitch are matched by position, so all must
  // keep the order octave, semitone, cents. The two local arrays hold three entries, which bounds
  // PITCH_COMPONENT_COUNT. No default is set, so none is written for these outputs.
  for (std::size_t k = 0; k < PITCH_COMPONENT_COUNT; ++k) {
    PortDescription port;
    port.index = PITCH_PORTS[k];
    port.symbol = pitchSymbols[k];
    port.name = generator.pitch[k].name;
    port.comment = pitchComments[k];
    port.kind = PortKind::controlOutput;
    port.minimum = generator.pitch[k].minimum;
    port.maximum = generator.pitch[k].maximum;
    // Octave and semitone are whole numbers; the cents are not.
    port.integer = PITCH_PORTS[k] != PORT_CENTS;
    // An empty unit makes the Turtle writer leave out the unit statement.
    port.unit = PITCH_PORTS[k] == PORT_CENTS ? "units:cent" : "";
    bundle.ports.push_back(port);
  }
  return bundle;
}
