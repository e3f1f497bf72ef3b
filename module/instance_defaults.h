// Values a new instance starts with.
#pragma once

inline constexpr double FULL_SCALE_32_BIT = 2147483392.0;  // 8388607 x 256: 24 bits at the top
inline constexpr double FULL_SCALE_16_BIT = 32768.0;       // 2^15
inline constexpr double INITIAL_AMPLITUDE_SHARE = 0.5;     // of full scale
inline constexpr double INITIAL_FREQUENCY = 440.0;
inline constexpr double INITIAL_MOD_FREQUENCY = 10.0;
inline constexpr double INITIAL_MOD_INDEX = 10.0;
// The pitch triple of 440 Hz, as the frequency-to-pitch conversion gives it.
inline constexpr double INITIAL_OCTAVE = 4.0;
inline constexpr double INITIAL_SEMITONE = 9.0;
inline constexpr double INITIAL_CENTS = -0.0;
