// The source formulas written out again for the tests, independently of dsp/sources.h, in the
// same order of operations, with the correctly rounded sine of the tests' reference.
#pragma once

#include <cmath>
#include <cstdint>

#include "tests/support/sine/reference_sine.h"

namespace formula {

inline constexpr double twoPi = 6.283185307179586;

inline double plainSine(double f, double a, double fs, double n) {
  return referenceSine(((f * twoPi) * n) / fs) * a;
}

inline double plainSineValuePin(double f, double a, double fs, double n) {
  const double t = n / fs;
  return referenceSine(t * (f * twoPi)) * a;
}

inline double fmSine(double f, double a, double fm, double index, double fs, double n) {
  const double t = n / fs;
  const double m = referenceSine(t * (fm * twoPi)) * index;
  return referenceSine(m + ((f * twoPi) * t)) * a;
}

inline double sawtooth(double f, double a, double fs, double n) {
  const double x = (n * f) / fs;
  return (x - std::floor(x + 0.5)) * (a + a);
}

inline double triangle(double f, double a, double fs, double n) {
  return std::fabs(sawtooth(f, a, fs, n));
}

inline double square(double f, double a, double fs, double n) {
  const double x = (n * f) / fs;
  const double p = x - std::floor(x + 0.5);
  return (p + p >= 0.0 ? 1.0 : -1.0) * a;
}

inline double noise(double a, std::int32_t r) {
  return (((static_cast<double>(r) / 32767.0) - 0.5) * a) * 2;
}

// The generator's sequence: s = s * 214013 + 2531011 mod 2^32, r = bits 16 to 30 of s.
inline std::int32_t nextNoise(std::uint32_t& s) {
  s = static_cast<std::uint32_t>((std::uint64_t{s} * 214013u + 2531011u) % 4294967296u);
  return static_cast<std::int32_t>((s >> 16) & 0x7FFF);
}

// The first generator outputs on a fresh thread.
inline constexpr std::int32_t firstNoise[] = {41, 18467, 6334, 26500, 19169};

}  // namespace formula
