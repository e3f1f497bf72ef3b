// The powers the pitch conversions take, correctly rounded to nearest, so that they give the same
// bits in every build and on every processor:
// - 2^k for a whole k: the octaves. The conversions pass -15 to 6 (the octave offsets of a
//   frequency within the setter's bounds, and octave - 4 of a pitch edit).
// - SEMITONE_RATIO^n for a whole n from SEMITONE_POWER_LOWEST (-62) to SEMITONE_POWER_HIGHEST
//   (189): the semitones from a frequency within the setter's bounds up to 440 Hz, and semitone -
//   9 of a pitch edit (-9 to 2). A table written from MPFR.
// - CENT_RATIO^c for |c| <= 51: the cents, whole (-50 to 50) after a pitch edit, fractional after
//   a frequency edit, within 50 + 2e-9 of 0 (the nearest note's rounding with a constant a little
//   off ln 2 / 12, and SEMITONE_RATIO a little off the twelfth root of 2, move them by less).
// The caller runs with round to nearest and without flush-to-zero or denormals-are-zero, as every
// entry of the module sets them; outside these ranges the results are not meaningful.
#pragma once

#include <bit>
#include <cstdint>

// [any thread] No allocation, no lock, no system call, no errno. From its bits, for k from -1022
// to 1023.
inline double powerOfTwo(int k) {
  constexpr int EXPONENT_BIAS = 1023;
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + EXPONENT_BIAS) << 52);
}
double semitonePower(int n);
double centPower(double c);
