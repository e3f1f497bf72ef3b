// The plugin's ports, by the indices that quorvanel.ttl gives them, and the generator's control or
// pitch output behind each control port.
#pragma once

#include <cstdint>

#include "adapter/controls.h"

inline constexpr std::uint32_t PORT_OUT = 0;  // audio output, mono
inline constexpr std::uint32_t PORT_SOURCE = 1;
inline constexpr std::uint32_t PORT_FREQUENCY = 2;
inline constexpr std::uint32_t PORT_AMPLITUDE = 3;
inline constexpr std::uint32_t PORT_FM = 4;
inline constexpr std::uint32_t PORT_MOD_FREQUENCY = 5;
inline constexpr std::uint32_t PORT_MOD_INDEX = 6;
inline constexpr std::uint32_t PORT_ENABLED = 7;  // lv2:enabled: off mutes the generator
inline constexpr std::uint32_t PORT_OCTAVE = 8;   // control outputs: the pitch triple
inline constexpr std::uint32_t PORT_SEMITONE = 9;
inline constexpr std::uint32_t PORT_CENTS = 10;
inline constexpr std::uint32_t PORT_COUNT = 11;

// The port of each control, by Control.
inline constexpr std::uint32_t CONTROL_PORTS[CONTROL_COUNT] = {
    PORT_SOURCE,        PORT_FM,        PORT_FREQUENCY, PORT_AMPLITUDE,
    PORT_MOD_FREQUENCY, PORT_MOD_INDEX, PORT_ENABLED,
};
// Octave, semitone and cents.
inline constexpr std::uint32_t PITCH_PORTS[PITCH_COMPONENT_COUNT] = {PORT_OCTAVE, PORT_SEMITONE,
                                                                     PORT_CENTS};
