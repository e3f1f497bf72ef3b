// The full scales a new instance's default amplitude is a share of.
#pragma once

inline constexpr double FULL_SCALE_32_BIT = 2147483392.0;  // 8388607 x 256: 24 bits at the top
inline constexpr double FULL_SCALE_16_BIT = 32768.0;       // 2^15
inline constexpr double INITIAL_AMPLITUDE_SHARE = 0.5;     // of full scale
