// One setting of the plugin's control inputs, and the same setting applied to the module through
// the substitute host, as the reference that the plugin's output is compared or timed against.
#pragma once

#include <cstdint>

#include "hostsim/substitute_host.h"
#include "tests/interface/interface.h"

struct ControlSettings {
  float source = 0.0f;
  float frequency = 440.0f;
  float amplitude = 0.5f;
  float fm = 0.0f;
  float modFrequency = 10.0f;
  float modIndex = 10.0f;
  float enabled = 1.0f;
};

// Every property edited in the editor's order (source, FM switch, frequency, amplitude,
// modulation, mute); the module refuses what is not editable at that moment.
inline void editModule(SubstituteHost& host, const ControlSettings& settings) {
  std::int32_t source = static_cast<std::int32_t>(settings.source);
  std::int32_t fm = settings.fm > 0.0f ? 1 : 0;
  double frequency = settings.frequency;
  double amplitude = settings.amplitude;
  double modFrequency = settings.modFrequency;
  double modIndex = settings.modIndex;
  std::int32_t mute = settings.enabled > 0.0f ? 0 : 1;
  host.trySet(iface::PROP_SOURCE, &source);
  host.trySet(iface::PROP_FM_ENABLE, &fm);
  host.trySet(iface::PROP_FREQUENCY, &frequency);
  host.trySet(iface::PROP_AMPLITUDE, &amplitude);
  host.trySet(iface::PROP_MOD_FREQUENCY, &modFrequency);
  host.trySet(iface::PROP_MOD_INDEX, &modIndex);
  host.trySet(iface::PROP_MUTE, &mute);
}
