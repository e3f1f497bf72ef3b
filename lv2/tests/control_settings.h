// One setting of every control input, as a person would set the plugin's controls, and the same
// setting applied to the module through the substitute host.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsim/substitute_host.h"
#include "lv2/tests/lilv_session.h"

struct ControlSettings {
  float source = 0.0f;
  float frequency = 440.0f;
  float amplitude = 0.5f;
  float fm = 0.0f;
  float modFrequency = 10.0f;
  float modIndex = 10.0f;
  float enabled = 1.0f;
};

// Writes the settings into the instance's control input ports.
void setControls(PluginInstance& instance, const ControlSettings& settings);

// The module loaded by path, on a 32-bit float stream pin, as the reference for the plugin.
class ReferenceModule {
 public:
  ReferenceModule(std::int32_t sampleRate, std::int32_t bufferLength);
  // Every property edited in the editor's order (source, FM switch, frequency, amplitude,
  // modulation, mute); the module refuses what is not editable at that moment.
  void apply(const ControlSettings& settings);
  // One cycle of `count` elements.
  const std::vector<float>& process(std::int32_t count);
  // Octave, semitone and cents as the module reports them.
  void readPitch(double (&triple)[3]);
  SubstituteHost& host() { return host_; }

 private:
  SubstituteHost host_;
  std::vector<float> block_;
};
