// The five waveform sources: pure functions of the tone's settings and the sample index n.
//
// Every formula is evaluated in double precision one operation at a time, in exactly the order
// its parentheses give, and the sine is correctly rounded, so that every build produces the same
// values.
#pragma once

#include <cstdint>

#include "maths/exact/rounding.h"
#include "maths/sine/sine.h"

// The double nearest to 2 pi.
inline constexpr double TWO_PI = 6.283185307179586;
inline constexpr double NOISE_DIVISOR = 32767.0;

// What a periodic source reads of the instance, taken once per call.
struct Tone {
  double frequency;     // f, Hz
  double amplitude;     // A, peak value in output units
  double sampleRate;    // fs, Hz
  double modFrequency;  // fm, Hz
  double modIndex;      // I, radians
};

// The formulas have internal linkage: each translation unit keeps its own copy, compiled for its
// instruction set, so that the frame's variants (dsp/detail/frame_kernel.h) never share one.
namespace {

// |x|: the sign bit cleared in the SSE register. MinGW's fabs is inline x87 assembly, which sends
// each element through memory to the x87 stack and back; in the 32-bit build a bit_cast or copysign
// clears the bit in the integer registers, through memory as well.
inline double magnitude(double x) {
  return __builtin_fabs(x);
}

// a x b for factors that are not NaN, where 0 x infinity gives x86's default NaN
// (fff8000000000000), which SSE2's multiply makes; AArch64's and 32-bit ARM's VFP make its
// positive twin (7ff8000000000000), so there the sign is set. Every processor then writes the same
// bytes: the NaNs that propagate from here keep their sign, and the module's other NaNs (the sine
// of an infinity, a magnitude) are the same everywhere.
inline double productNanAsX86(double a, double b) {
  const double p = a * b;
#if defined(__x86_64__) || defined(__i386__)
  return p;
#elif defined(__aarch64__) || defined(__arm__)
  return p != p ? __builtin_bit_cast(double, 0xFFF8000000000000ULL) : p;
#else
#error "the default NaN of this processor's multiply is not known"
#endif
}

// Plain sine, element of a block: the argument, whose sine times A is the element. The frame
// takes the sines of a block's arguments together and multiplies by A as it converts.
inline double plainSineArgument(const Tone& tone, double n) {
  return ((tone.frequency * TWO_PI) * n) / tone.sampleRate;
}

// Plain sine, element of a value pin: the same function with the time taken first.
inline double plainSineValuePin(const Tone& tone, double n) {
  const double t = n / tone.sampleRate;
  return sine(t * (tone.frequency * TWO_PI)) * tone.amplitude;
}

// FM sine at time t: the modulator's argument, and the carrier's argument from the modulator's
// sine. The frame takes each set of sines of a block together.
inline double fmModulationArgument(const Tone& tone, double t) {
  return productNanAsX86(t, tone.modFrequency * TWO_PI);
}

inline double fmCarrierArgument(const Tone& tone, double t, double modulationSine) {
  return modulationSine * tone.modIndex + (tone.frequency * TWO_PI) * t;
}

// Sine whose phase is modulated by a second sine; both start at phase 0 for n = 0.
inline double fmSine(const Tone& tone, double n) {
  const double t = n / tone.sampleRate;
  return sine(fmCarrierArgument(tone, t, sine(fmModulationArgument(tone, t)))) * tone.amplitude;
}

// Position within the period, 0 where x is whole: from -0.5 up to but not including +0.5, except
// that x + 0.5 is itself rounded, so that a position can fall just below -0.5 (x =
// 0.49999999999999994 gives -0.50000000000000006).
inline double periodPosition(const Tone& tone, double n) {
  const double x = (n * tone.frequency) / tone.sampleRate;
  return x - floorOf(x + 0.5);
}

// Rises from -A toward +A over each period, 0 at n = 0.
inline double sawtooth(const Tone& tone, double n) {
  return productNanAsX86(periodPosition(tone, n), tone.amplitude + tone.amplitude);
}

// One-sided triangle: 0 where x is whole, A half a period later, never negative.
inline double triangle(const Tone& tone, double n) {
  return magnitude(periodPosition(tone, n) * (tone.amplitude + tone.amplitude));
}

// +A over the first half of each period (n = 0 included), -A over the second.
inline double square(const Tone& tone, double n) {
  const double p = periodPosition(tone, n);
  const double sign = p + p >= 0.0 ? 1.0 : -1.0;
  return sign * tone.amplitude;
}

// White noise from one generator output r (0 to 32767): 32768 levels from -A to +A.
inline double noise(double amplitude, std::int32_t r) {
  return (((static_cast<double>(r) / NOISE_DIVISOR) - 0.5) * amplitude) * 2.0;
}

}  // namespace
