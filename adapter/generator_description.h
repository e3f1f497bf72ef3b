// What the generator offers a plug-in host, read from a new instance of the module through the
// substitute host: the display name, the output's name, each control's name, range and default,
// the Source list, and the names and ranges of the pitch outputs. Where the module bounds an edit,
// a range is what the module stores for edits at its records' limits; where it has no bound that a
// float output or a slider can use, the bound is the generator's own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "adapter/controls.h"
#include "hostsim/module_library.h"

struct ControlChoice {
  std::string label;
  std::int32_t value;
};

struct ControlDescription {
  std::string name;  // the module's property name (Mute for the enabled control)
  double minimum = 0.0;
  double maximum = 0.0;
  double defaultValue = 0.0;           // a new instance's value, in the control's form
  std::vector<ControlChoice> choices;  // the Source list, in the order of its values
};

struct PitchOutputDescription {
  std::string name;  // a component of the pitch property's name
  double minimum = 0.0;
  double maximum = 0.0;
};

struct GeneratorDescription {
  std::string name;                                        // the module's display name
  std::string outputName;                                  // the name of the module's output pin
  std::array<ControlDescription, CONTROL_COUNT> controls;  // by Control
  std::array<PitchOutputDescription, PITCH_COMPONENT_COUNT> pitch;

  const ControlDescription& control(Control which) const { return controls[indexOf(which)]; }
};

// [host thread] Loads the module at `modulePath`, or takes the exports of one linked in, creates a
// new instance at the substitute host's default settings and describes it. Throws HostError when
// the module does not declare what the generator needs, a probe is refused, or a chosen range lies
// outside what the module takes.
GeneratorDescription describeGenerator(const std::string& modulePath);
GeneratorDescription describeGenerator(const ModuleExports& exports);
