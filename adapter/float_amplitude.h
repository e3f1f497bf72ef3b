// Amplitude on the generator's float output. The module's hosts here answer its sample-width
// question with 16 bits, whose full scale is 2^15 sample units; on a float output full scale
// is 1.0.
#pragma once

inline constexpr int HOST_SAMPLE_WIDTH_BITS = 16;
inline constexpr double SIXTEEN_BIT_FULL_SCALE = 32768.0;
inline constexpr double FLOAT_FULL_SCALE = 1.0;

// The same share of full scale on the float output as `amplitude` is of 16-bit full scale.
constexpr double floatAmplitudeOf(double sixteenBitAmplitude) {
  return sixteenBitAmplitude / SIXTEEN_BIT_FULL_SCALE * FLOAT_FULL_SCALE;
}
