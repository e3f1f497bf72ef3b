// The plugin's ports, by the indices that quorvanel.ttl gives them.
#pragma once

#include <cstdint>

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
