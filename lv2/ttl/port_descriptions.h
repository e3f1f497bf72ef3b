// What the bundle's Turtle files say about the plugin and its ports: names, ranges, choices and
// defaults from the generator's description of the module; symbols, units, comments and LV2's port
// properties are the bundle's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "adapter/generator_description.h"

struct ScalePoint {
  std::string label;
  double value;
};

enum class PortKind { audioOutput, controlInput, controlOutput };

struct PortDescription {
  std::uint32_t index = 0;
  std::string symbol;
  std::string name;
  std::string comment;
  PortKind kind = PortKind::controlInput;
  std::optional<double> defaultValue;  // control inputs only
  double minimum = 0.0;                // control ports only
  double maximum = 0.0;
  bool integer = false;
  bool enumeration = false;
  bool toggled = false;
  bool logarithmic = false;
  bool designatesEnabled = false;  // lv2:designation lv2:enabled
  std::string unit;  // a Turtle term (units:hz, ...), #NAME for a unit the bundle defines, or empty
  std::vector<ScalePoint> scalePoints;  // in the order of their values
};

struct BundleDescription {
  std::string name;                    // the module's display name
  std::vector<PortDescription> ports;  // in index order

  // Throws std::out_of_range for an unknown symbol.
  const PortDescription& port(const std::string& symbol) const;
};

// The plugin's ports from the generator's description.
BundleDescription describeBundle(const GeneratorDescription& generator);
