// The plugin's control inputs set from one ControlSettings, and the module as the reference.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsim/substitute_host.h"
#include "tests/lv2/lilv_session.h"
#include "tests/support/module_edits.h"

// Writes the settings into the instance's control input ports.
void setControls(HostedInstance& instance, const ControlSettings& settings);

// The module loaded by path, on a 32-bit float stream pin, as the reference for the plugin.
class ReferenceModule {
 public:
  ReferenceModule(std::int32_t sampleRate, std::int32_t bufferLength);
  void apply(const ControlSettings& settings) { editModule(host_, settings); }
  // One cycle of `count` elements.
  const std::vector<float>& process(std::int32_t count);
  // Octave, semitone and cents as the module reports them.
  void readPitch(double (&triple)[3]);
  SubstituteHost& host() { return host_; }

 private:
  SubstituteHost host_;
  std::vector<float> block_;
};
