// The signal as the module's rules define it, evaluated independently of the module: the five
// sources in their order of operations, the noise generator, and the conversion of a value into
// each element type.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tests/support/sine/reference_sine.h"

namespace validator {

inline constexpr double TWO_PI = 6.283185307179586;

// The settings a process call reads.
struct Tone {
  std::int32_t source;
  std::int32_t fmEnabled;
  double frequency;
  double amplitude;
  double modFrequency;
  double modIndex;
};

// The correctly rounded sine (MPFR's natively; see reference_sine.h for the Win32 build); NaN for
// an argument that is not finite.
inline double sineOf(double argument) {
  return std::isfinite(argument) ? referenceSine(argument)
                                 : std::numeric_limits<double>::quiet_NaN();
}

// The value of a periodic source at sample index n; valuePin selects the value-pin order of the
// plain sine.
inline double periodicValue(const Tone& tone, double n, double fs, bool valuePin) {
  const double f = tone.frequency;
  const double a = tone.amplitude;
  if (tone.source == 0) {
    if (tone.fmEnabled == 1) {
      const double t = n / fs;
      const double m = sineOf(t * (tone.modFrequency * TWO_PI)) * tone.modIndex;
      return sineOf(m + ((f * TWO_PI) * t)) * a;
    }
    if (valuePin) {
      const double t = n / fs;
      return sineOf(t * (f * TWO_PI)) * a;
    }
    return sineOf(((f * TWO_PI) * n) / fs) * a;
  }
  const double x = (n * f) / fs;
  const double p = x - std::floor(x + 0.5);
  switch (tone.source) {
    case 1:
      return p * (a + a);
    case 2:
      return std::fabs(p * (a + a));
    default:
      return (p + p >= 0.0 ? 1.0 : -1.0) * a;
  }
}

// One step of the noise generator: the state moves on and r comes out.
inline std::int32_t nextNoise(std::uint32_t& state) {
  state = static_cast<std::uint32_t>((std::uint64_t{state} * 214013u + 2531011u) & 0xFFFFFFFFu);
  return static_cast<std::int32_t>((state >> 16) & 0x7FFFu);
}

inline double noiseValue(double amplitude, std::int32_t r) {
  return (((static_cast<double>(r) / 32767.0) - 0.5) * amplitude) * 2;
}

enum class ElementType { F64, F32, I32, I16 };

inline std::size_t elementSize(ElementType type) {
  switch (type) {
    case ElementType::F64:
      return 8;
    case ElementType::F32:
    case ElementType::I32:
      return 4;
    default:
      return 2;
  }
}

// Integers take the value truncated toward zero, saturated to the type's range; NaN gives 0.
inline std::int64_t saturated(double v, std::int64_t lowest, std::int64_t highest) {
  if (std::isnan(v)) {
    return 0;
  }
  const double t = std::trunc(v);
  if (t <= static_cast<double>(lowest)) {
    return lowest;
  }
  if (t >= static_cast<double>(highest)) {
    return highest;
  }
  return static_cast<std::int64_t>(t);
}

// Writes the element of the given type that v converts to at `out`.
inline void storeElement(ElementType type, double v, std::uint8_t* out) {
  switch (type) {
    case ElementType::F64:
      std::memcpy(out, &v, 8);
      break;
    case ElementType::F32: {
      const float f = static_cast<float>(v);
      std::memcpy(out, &f, 4);
      break;
    }
    case ElementType::I32: {
      const auto i = static_cast<std::int32_t>(saturated(v, INT32_MIN, INT32_MAX));
      std::memcpy(out, &i, 4);
      break;
    }
    case ElementType::I16: {
      const auto i = static_cast<std::int16_t>(saturated(v, INT16_MIN, INT16_MAX));
      std::memcpy(out, &i, 2);
      break;
    }
  }
}

}  // namespace validator
