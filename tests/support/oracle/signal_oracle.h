// The signal as the module's rules define it, evaluated independently of the module and of the
// compiler's double arithmetic: the sources' formulas in their order of operations with each
// operation computed exactly and rounded once (exact_arithmetic.h), the correctly rounded sine,
// the noise generator from its definition in integers, and the conversion of a value into each
// integer element.
//
// The sine is MPFR's natively; the Win32 build has no MPFR and takes the module's own, which its
// sine tests show equal to MPFR's bit for bit over the committed file of expected sines
// (tests/support/sine/reference_sine.h). Its render is compared element for element with the
// native one, which the native build checks against this oracle with MPFR's sine.
//
// Arguments as the formulas name them: f and fm in Hz, a the amplitude, index the modulation
// index, fs the sample rate and n the sample index, each as a double.
#pragma once

#include <cstdint>

#include "tests/support/oracle/exact_arithmetic.h"

namespace oracle {

// The double nearest to 2 pi, written as its bits.
inline constexpr double TWO_PI = 0x1.921fb54442d18p+2;

// The sine's arguments: the block's plain sine ((f x 2 pi) x n) / fs, the value pin's t x (f x 2
// pi) with t = n / fs, the modulator's t x (fm x 2 pi), and the modulated carrier's
// modulation + ((f x 2 pi) x t).
double plainSineArgument(double f, double fs, double n);
double valuePinSineArgument(double f, double fs, double n);
double modulatorArgument(double fm, double fs, double n);
double carrierArgument(double f, double modulation, double fs, double n);

// The sine that the formulas take: correctly rounded, NaN for an argument that is not finite.
double sineOf(double x);

double plainSine(double f, double a, double fs, double n);
double plainSineValuePin(double f, double a, double fs, double n);
double fmSine(double f, double a, double fm, double index, double fs, double n);

// x - floor(x + 0.5) with x = (n x f) / fs.
double periodPosition(double f, double fs, double n);
double sawtooth(double f, double a, double fs, double n);
double triangle(double f, double a, double fs, double n);
double square(double f, double a, double fs, double n);

// The noise value of one generator output r: (((r / 32767) - 0.5) x a) x 2.
inline double noise(double a, std::int32_t r) {
  const double level = exact::difference(exact::quotient(static_cast<double>(r), 32767.0), 0.5);
  return exact::product(exact::product(level, a), 2.0);
}

// One step of the noise generator: s becomes (s x 214013 + 2531011) mod 2^32, and the output is
// bits 16 to 30 of the new s.
inline std::int32_t nextNoise(std::uint32_t& state) {
  const std::uint64_t next = std::uint64_t{state} * 214013u + 2531011u;
  state = static_cast<std::uint32_t>(next % 4294967296u);
  return static_cast<std::int32_t>((state >> 16) % 32768u);
}

// A thread's generator before its first draw.
inline constexpr std::uint32_t FIRST_NOISE_STATE = 1;

// The first outputs on a thread that has never drawn.
inline constexpr std::int32_t FIRST_NOISE[] = {41, 18467, 6334, 26500, 19169};

// What an element of each type holds for the value v.
inline float floatElement(double v) {
  return exact::nearestFloat(v);
}
inline std::int32_t int32Element(double v) {
  return exact::saturatedInt32(v);
}
inline std::int16_t int16Element(double v) {
  return exact::saturatedInt16(v);
}

}  // namespace oracle
