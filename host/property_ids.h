// Property ids and source values, as the host names them.
#pragma once

#include <cstdint>

// These numbers travel in PropertyRecord::id and as the id argument of setProperty and
// getProperty, so renumbering one changes the binary interface.
inline constexpr std::int32_t PROP_PIN_TYPE = 0;
inline constexpr std::int32_t PROP_MUTE = 1;
inline constexpr std::int32_t PROP_FREQUENCY = 2;
inline constexpr std::int32_t PROP_PITCH = 3;
inline constexpr std::int32_t PROP_AMPLITUDE = 4;
inline constexpr std::int32_t PROP_SOURCE = 5;
inline constexpr std::int32_t PROP_FM_ENABLE = 6;
inline constexpr std::int32_t PROP_MOD_FREQUENCY = 7;
inline constexpr std::int32_t PROP_MOD_INDEX = 8;

inline constexpr std::int32_t SRC_SINE = 0;
inline constexpr std::int32_t SRC_SAW = 1;
inline constexpr std::int32_t SRC_TRIANGLE = 2;
inline constexpr std::int32_t SRC_SQUARE = 3;
inline constexpr std::int32_t SRC_NOISE = 4;
// Sources run from 0 without gaps, so a valid one satisfies 0 <= source < 5.
inline constexpr std::int32_t SOURCE_COUNT = 5;
