// The values of the properties the host edits, as the instance holds them.
#pragma once

#include <cstdint>

#include "host/property_ids.h"

// The values a new instance starts with; Amplitude's depends on the host's sample width.
inline constexpr double INITIAL_FREQUENCY = 440.0;
inline constexpr double INITIAL_MOD_FREQUENCY = 10.0;
inline constexpr double INITIAL_MOD_INDEX = 10.0;
// The pitch triple of 440 Hz, as the frequency-to-pitch conversion gives it.
inline constexpr double INITIAL_OCTAVE = 4.0;
inline constexpr double INITIAL_SEMITONE = 9.0;
inline constexpr double INITIAL_CENTS = -0.0;

struct PropertyValues {
  std::int32_t mute = 0;
  std::int32_t fmEnabled = 0;
  std::int32_t source = SRC_SINE;
  double frequency = INITIAL_FREQUENCY;  // Hz
  double amplitude = 0.0;                // peak value in output units
  double octave = INITIAL_OCTAVE;
  double semitone = INITIAL_SEMITONE;
  double cents = INITIAL_CENTS;
  double modFrequency = INITIAL_MOD_FREQUENCY;  // Hz
  double modIndex = INITIAL_MOD_INDEX;          // radians
};
