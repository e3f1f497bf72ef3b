// The documented numbers: the bounds of the frequency and pitch edits, the pitch constants, an
// instance's defaults and the names it reports.
#pragma once

#include <cstddef>
#include <cstdint>

namespace iface {

// Bounds of a frequency edit: the frequency of the triple (-11, 0, 0), and a little below that of
// (9, 11, 50).
inline constexpr double FREQUENCY_MIN = 0.007984178628557988;
inline constexpr double FREQUENCY_MAX = 16267.365;

// Bounds of the components of a pitch edit, and the frequencies of its two extreme triples,
// (-11, 0, -50) and (9, 11, 50), which a pitch edit stores without the frequency bounds.
inline constexpr double OCTAVE_MIN = -11.0;
inline constexpr double OCTAVE_MAX = 9.0;
inline constexpr double SEMITONE_MIN = 0.0;
inline constexpr double SEMITONE_MAX = 11.0;
inline constexpr double CENTS_MIN = -50.0;
inline constexpr double CENTS_MAX = 50.0;
inline constexpr double PITCH_FREQUENCY_LOWEST = 0.007756884561347513;
inline constexpr double PITCH_FREQUENCY_HIGHEST = 16267.365972323641;

// The conversions' literals, which fix their rounding.
inline constexpr double REFERENCE_FREQUENCY = 440.0;  // octave 4, semitone 9, cents 0
inline constexpr double REFERENCE_OCTAVE = 4.0;
inline constexpr double REFERENCE_SEMITONE = 9.0;
inline constexpr double SEMITONE_RATIO = 1.0594630943593;
inline constexpr double CENT_RATIO = 1.000577789507;
inline constexpr double SEMITONE_LOG_STEP = 0.0577622650466622;  // ln 2 / 12 to 15 digits
inline constexpr double LN_2 = 0.6931471805599453;

// A new instance.
inline constexpr double DEFAULT_FREQUENCY = REFERENCE_FREQUENCY;
inline constexpr double DEFAULT_OCTAVE = REFERENCE_OCTAVE;
inline constexpr double DEFAULT_SEMITONE = REFERENCE_SEMITONE;
inline constexpr double DEFAULT_CENTS = -0.0;              // a negative zero
inline constexpr double FULL_SCALE_32_BIT = 2147483392.0;  // answer 2 to the sample width
inline constexpr double FULL_SCALE_16_BIT = 32768.0;       // any other answer
inline constexpr double DEFAULT_AMPLITUDE_SHARE = 0.5;     // of full scale
inline constexpr double DEFAULT_AMPLITUDE_32_BIT = FULL_SCALE_32_BIT * DEFAULT_AMPLITUDE_SHARE;
inline constexpr double DEFAULT_AMPLITUDE_16_BIT = FULL_SCALE_16_BIT * DEFAULT_AMPLITUDE_SHARE;
inline constexpr double DEFAULT_MOD_FREQUENCY = 10.0;
inline constexpr double DEFAULT_MOD_INDEX = 10.0;
inline constexpr std::int32_t DEFAULT_MUTE = 0;
inline constexpr std::int32_t DEFAULT_FM_ENABLED = 0;
inline constexpr std::int32_t DEFAULT_SOURCE = 0;  // the sine

// Names and the defaults export.
inline constexpr char DISPLAY_NAME[] = "Quorvanel";
inline constexpr std::size_t DISPLAY_NAME_FIELD_SIZE = 12;
inline constexpr char PIN_NAME[] = "Out";
inline constexpr std::int32_t DEFAULT_PROPS_CODE = 75;
inline constexpr std::int32_t DEFAULT_PROPS_WORDS[5] = {0, 1, 0, 7, 1};  // word 2 is not written

}  // namespace iface
