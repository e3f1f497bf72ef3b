// Constants of the pitch conversions, written with the literals that fix their rounding.
#pragma once

// Octave 4, semitone 9, cents 0.
inline constexpr double REFERENCE_FREQUENCY = 440.0;
inline constexpr double REFERENCE_OCTAVE = 4.0;
inline constexpr double REFERENCE_SEMITONE = 9.0;

// Frequency ratios of one semitone and one cent: roundings of the 12th and 1200th roots of 2.
inline constexpr double SEMITONE_RATIO = 1.0594630943593;
inline constexpr double CENT_RATIO = 1.000577789507;
// ln 2 / 12 to 15 digits: rounds a frequency to the nearest semitone.
inline constexpr double SEMITONE_LOG_STEP = 0.0577622650466622;
inline constexpr double LN_2 = 0.6931471805599453;
inline constexpr double SEMITONES_PER_OCTAVE = 12.0;
inline constexpr double CENTS_PER_OCTAVE = 1200.0;

// Bounds of a frequency edit: the triple (-11, 0, 0), and a little below (9, 11, 50).
inline constexpr double FREQUENCY_MIN = 0.007984178628557988;
inline constexpr double FREQUENCY_MAX = 16267.365;

// Bounds of the components of a pitch edit.
inline constexpr double OCTAVE_MIN = -11.0;
inline constexpr double OCTAVE_MAX = 9.0;
inline constexpr double SEMITONE_MIN = 0.0;
inline constexpr double SEMITONE_MAX = 11.0;
inline constexpr double CENTS_MIN = -50.0;
inline constexpr double CENTS_MAX = 50.0;
