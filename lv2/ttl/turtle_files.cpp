/*
 * Writes the bundle's Turtle documents as strings: the manifest, the plugin's description and the
 * presets. The three public functions build their text independently, but the documents refer to
 * one another through URIs derived from the same BundleIdentity, so all must be given the same
 * one. generatorTurtle hands each port to writePort, while presetsTurtle combines the ports'
 * defaults with the PRESETS table. Numbers pass through decimal or whole, and text from the
 * descriptions through quoted.
 */
#include "lv2/ttl/turtle_files.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "lv2/ttl/presets.h"

namespace {

// Shared by the plugin and preset documents; the manifest declares just the three prefixes it
// uses. A term with a new prefix needs its line here, because a Turtle document with an undeclared
// prefix does not parse.
const char* const PREFIXES =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix log: <http://lv2plug.in/ns/ext/log#> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n";

// A Turtle string literal.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // A quote would end the literal early and a backslash would start an escape, so each gets a
    // backslash in front. Other characters are copied unchanged.
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

// The shortest decimal that reads back as the same number, always with a decimal point, so that
// Turtle reads a decimal, never an integer.
template <typename Number>
std::string decimal(Number value) {
  // The template keeps the argument's type, and with it the number of digits: a float gets the
  // fewest digits that identify the float, not those of the double it would widen to.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  std::string out(text, result.ptr);
  // 440 comes out of std::to_chars as "440" and becomes "440.0". A result with an exponent, such
  // as "1e+05" for 100000, is left alone, since appending ".0" would break it.
  if (out.find_first_of(".e") == std::string::npos) {
    out += ".0";
  }
  return out;
}

// The cast drops any fraction, so 2.7 would give "2"; it is meant for values that are already
// whole.
std::string whole(double value) {
  return std::to_string(static_cast<long long>(value));
}

std::string portValue(const PortDescription& port, double value) {
  return port.integer || port.toggled ? whole(value) : decimal(value);
}

// The manifest and the preset document both take a preset's URI from here, so that the entry a
// host finds in one has its data in the other.
std::string presetUri(const BundleIdentity& identity, const Preset& preset) {
  return identity.uri + "#preset-" + preset.slug;
}

// Writes the inside of one port's brackets; the caller writes the brackets themselves. Since the
// statements after the comment are optional, each one begins with the " ;" that ends its
// predecessor, and the last is followed by a plain newline. An audio port returns early, so it
// gets no range, default or unit.
void writePort(std::ostringstream& out, const PortDescription& port,
               const BundleIdentity& identity) {
  out << "\t\ta lv2:" << (port.kind == PortKind::audioOutput ? "AudioPort" : "ControlPort")
      << " ,\n\t\t\tlv2:" << (port.kind == PortKind::controlInput ? "InputPort" : "OutputPort")
      << " ;\n";
  out << "\t\tlv2:index " << port.index << " ;\n";
  out << "\t\tlv2:symbol " << quoted(port.symbol) << " ;\n";
  out << "\t\tlv2:name " << quoted(port.name) << " ;\n";
  out << "\t\trdfs:comment " << quoted(port.comment);
  if (port.kind == PortKind::audioOutput) {
    out << " ;\n\t\tpg:group <" << identity.uri << "#out_group> ;\n"
        << "\t\tlv2:designation pg:center\n";
    return;
  }
  if (port.designatesEnabled) {
    out << " ;\n\t\tlv2:designation lv2:enabled";
  }
  if (port.defaultValue) {
    out << " ;\n\t\tlv2:default " << portValue(port, *port.defaultValue);
  }
  out << " ;\n\t\tlv2:minimum " << portValue(port, port.minimum);
  out << " ;\n\t\tlv2:maximum " << portValue(port, port.maximum);
  if (!port.unit.empty()) {
    // "#radian" becomes a full URI under the plugin's own, in angle brackets; a term such as
    // units:hz is a prefixed name and is written bare.
    out << " ;\n\t\tunits:unit "
        << (port.unit.front() == '#' ? "<" + identity.uri + port.unit + ">" : port.unit);
  }
  // The properties are gathered first because they share a single lv2:portProperty statement,
  // separated by commas. The source port yields lv2:integer and lv2:enumeration; a port with no
  // flag set gets no statement at all.
  std::string properties;
  const auto addProperty = [&](bool has, const char* term) {
    if (has) {
      properties += (properties.empty() ? "" : " ,\n\t\t\t") + std::string(term);
    }
  };
  addProperty(port.integer, "lv2:integer");
  addProperty(port.enumeration, "lv2:enumeration");
  addProperty(port.toggled, "lv2:toggled");
  addProperty(port.logarithmic, "pprops:logarithmic");
  if (!properties.empty()) {
    out << " ;\n\t\tlv2:portProperty " << properties;
  }
  // The first point opens the lv2:scalePoint statement and later ones continue it after a comma.
  // Each closes its own bracket, so an empty list writes nothing.
  for (std::size_t k = 0; k < port.scalePoints.size(); ++k) {
    out << (k == 0 ? " ;\n\t\tlv2:scalePoint [\n" : " , [\n") << "\t\t\trdfs:label "
        << quoted(port.scalePoints[k].label) << " ;\n\t\t\trdf:value "
        << portValue(port, port.scalePoints[k].value) << "\n\t\t]";
  }
  out << "\n";
}

// Translates a preset's source label into the number the port takes. The label must match the
// module's text exactly, including case.
double sourceValue(const BundleDescription& bundle, const char* label) {
  for (const ScalePoint& point : bundle.port("source").scalePoints) {
    if (point.label == label) {
      return point.value;
    }
  }
  throw std::out_of_range(std::string("no source labelled ") + label);
}

}  // namespace

std::string manifestTurtle(const BundleIdentity& identity) {
  std::ostringstream out;
  out << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
      << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
      << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";
  out << "<" << identity.uri << ">\n\ta lv2:Plugin ;\n\tlv2:binary <" << identity.binary
      << "> ;\n\trdfs:seeAlso <" << PLUGIN_TTL << "> .\n";
  // Each preset is announced here with just its type, its plugin and a pointer to the file holding
  // its values, so hosts can discover it from the manifest.
  for (const Preset& preset : PRESETS) {
    out << "\n<" << presetUri(identity, preset) << ">\n\ta pset:Preset ;\n\tlv2:appliesTo <"
        << identity.uri << "> ;\n\trdfs:seeAlso <" << PRESETS_TTL << "> .\n";
  }
  return out.str();
}

std::string generatorTurtle(const BundleIdentity& identity, const BundleDescription& bundle) {
  std::ostringstream out;
  out << PREFIXES << "\n";
  // The output port's pg:group and the plugin's pg:mainOutput refer to this URI, so the three must
  // change together.
  out << "<" << identity.uri << "#out_group>\n\ta pg:MonoGroup ,\n\t\tpg:OutputGroup ;\n"
      << "\tlv2:symbol \"out_group\" ;\n\trdfs:label \"Output\" .\n\n";
  // This defines the unit that mod_index names as "#radian"; the two spellings must agree.
  out << "<" << identity.uri << "#radian>\n\ta units:Unit ;\n\trdfs:label \"radian\" ;\n"
      << "\tunits:symbol \"rad\" ;\n\tunits:render \"%f rad\" .\n\n";
  // A doap:Project too: the domain of doap:maintainer and doap:license.
  out << "<" << identity.uri
      << ">\n\ta lv2:Plugin ,\n\t\tlv2:OscillatorPlugin ,\n\t\tdoap:Project ;\n";
  out << "\tdoap:name " << quoted(bundle.name) << " ;\n";
  out << "\trdfs:comment \"Test and synthesis signals: a sine, optionally frequency-modulated, a "
         "sawtooth, a one-sided triangle, a square wave or white noise.\" ;\n";
  out << "\tdoap:license <http://opensource.org/licenses/MIT> ;\n";
  out << "\tdoap:maintainer [\n\t\tfoaf:name \"The Quorvanel developers\"\n\t] ;\n";
  out << "\tlv2:minorVersion " << identity.minorVersion << " ;\n";
  out << "\tlv2:microVersion " << identity.microVersion << " ;\n";
  // log:log tells the host why an instantiation was refused.
  out << "\tlv2:optionalFeature lv2:hardRTCapable ,\n\t\turid:map ,\n\t\topts:options ,\n"
      << "\t\tlog:log ;\n";
  out << "\topts:supportedOption bufsz:nominalBlockLength ,\n\t\tbufsz:maxBlockLength ;\n";
  out << "\tlv2:extensionData opts:interface ;\n";
  out << "\tpg:mainOutput <" << identity.uri << "#out_group> ;\n";
  out << "\tlv2:port [\n";
  // The opening bracket is already written, so the loop adds only the separators between ports,
  // and the line after it closes the last one.
  for (std::size_t k = 0; k < bundle.ports.size(); ++k) {
    if (k > 0) {
      out << "\t] , [\n";
    }
    writePort(out, bundle.ports[k], identity);
  }
  out << "\t] .\n";
  return out.str();
}

std::string presetsTurtle(const BundleIdentity& identity, const BundleDescription& bundle) {
  std::ostringstream out;
  out << PREFIXES;
  for (const Preset& preset : PRESETS) {
    // The returned port is ignored; the call is there for its exception. Without it a misspelt
    // symbol would match no port below and the setting would silently vanish. Unused slots of the
    // array have a null symbol and are skipped.
    for (const PresetSetting& setting : preset.settings) {
      if (setting.symbol != nullptr) {
        bundle.port(setting.symbol);
      }
    }
    out << "\n<" << presetUri(identity, preset) << ">\n\ta pset:Preset ;\n\tlv2:appliesTo <"
        << identity.uri << "> ;\n\trdfs:label " << quoted(preset.label) << " ;\n\tlv2:port [\n";
    bool first = true;
    for (const PortDescription& port : bundle.ports) {
      if (port.kind != PortKind::controlInput) {
        continue;
      }
      // Dereferencing requires every control input to have a default, which describeBundle
      // provides; a new input port must set one too.
      double value = *port.defaultValue;
      if (port.symbol == "source") {
        value = sourceValue(bundle, preset.source);
      } else if (port.symbol == "amplitude") {
        // Converts a level in dBFS to a peak amplitude: -20 gives 10^-1 = 0.1, and -12 gives about
        // 0.251.
        value = std::pow(10.0, preset.levelDbfs / 20.0);
      }
      // Settings are applied last, so they override the default and would also override the source
      // or level. If a symbol appears twice, the later entry wins.
      for (const PresetSetting& setting : preset.settings) {
        if (setting.symbol != nullptr && port.symbol == setting.symbol) {
          value = setting.value;
        }
      }
      // Narrowing to float gives the precision of an LV2 control port and keeps the printed digits
      // short. Unlike in the plugin's document, toggles and the source also get a decimal point
      // here, such as 1.0.
      out << (first ? "" : "\t] , [\n") << "\t\tlv2:symbol " << quoted(port.symbol)
          << " ;\n\t\tpset:value " << decimal(static_cast<float>(value)) << "\n";
      first = false;
    }
    out << "\t] .\n";
  }
  return out.str();
}
