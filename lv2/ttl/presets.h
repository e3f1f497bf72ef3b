// The bundle's presets: each sets every control input, starting from the ports' defaults. The
// level is the peak in dBFS, full scale being 1.0; the source is named by its label in the
// module's list.
#pragma once

struct PresetSetting {
  const char* symbol;
  double value;
};

struct Preset {
  const char* slug;   // the last part of the preset's URI
  const char* label;  // what hosts show
  const char* source;
  double levelDbfs;
  PresetSetting settings[4];  // further ports; a null symbol ends the list
};

inline constexpr Preset PRESETS[] = {
    {"reference-1khz", "1 kHz reference tone, -18 dBFS", "Sine", -18.0, {{"frequency", 1000.0}}},
    {"a440", "440 Hz sine, -12 dBFS", "Sine", -12.0, {{"frequency", 440.0}}},
    {"white-noise", "White noise, -20 dBFS", "White Noise", -20.0, {}},
    {"fm-bell",
     "FM bell: 440 Hz, modulation 220 Hz, index 3, -12 dBFS",
     "Sine",
     -12.0,
     {{"frequency", 440.0}, {"fm", 1.0}, {"mod_frequency", 220.0}, {"mod_index", 3.0}}},
};
