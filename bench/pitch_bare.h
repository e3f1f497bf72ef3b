// What the setter benchmarks time beside the module's setters: the pitch setters as they were
// before the module had a logarithm and powers of its own, with the platform's log and pow (glibc
// natively, MinGW-w64's in the Win32 build, which compute on the x87), the same steps in the same
// order, and no host to notify.
#pragma once

#include <cmath>

namespace pitch_bare {

inline constexpr double REFERENCE_FREQUENCY = 440.0;
inline constexpr double SEMITONE_RATIO = 1.0594630943593;
inline constexpr double CENT_RATIO = 1.000577789507;
inline constexpr double SEMITONE_LOG_STEP = 0.0577622650466622;
inline constexpr double LN_2 = 0.6931471805599453;
inline constexpr double FREQUENCY_MIN = 0.007984178628557988;
inline constexpr double FREQUENCY_MAX = 16267.365;
inline constexpr double BOUNDS[3][2] = {{-11.0, 9.0}, {0.0, 11.0}, {-50.0, 50.0}};

struct Pitch {
  double frequency = 440.0;
  double triple[3] = {4.0, 9.0, -0.0};
};

inline void frequencyToPitch(Pitch& p, double f) {
  const double n = std::floor(std::log(REFERENCE_FREQUENCY / f) / SEMITONE_LOG_STEP + 0.5);
  const double fn = REFERENCE_FREQUENCY / std::pow(SEMITONE_RATIO, n);
  double o = std::ceil(std::log(fn / REFERENCE_FREQUENCY) / LN_2);
  double s =
      std::floor(std::log(fn / (std::pow(2.0, o) * REFERENCE_FREQUENCY)) * 12.0 / LN_2 + 0.5);
  if (s < -9.0) {
    s += 12.0;
    o -= 1.0;
  }
  p.triple[0] = o + 4.0;
  p.triple[1] = s + 9.0;
  p.triple[2] = -(std::log(fn / f) * 1200.0 / LN_2);
}

inline double pitchToFrequency(const double* t) {
  double f = std::pow(2.0, t[0] - 4.0) * REFERENCE_FREQUENCY;
  f = std::pow(SEMITONE_RATIO, t[1] - 9.0) * f;
  return std::pow(CENT_RATIO, t[2]) * f;
}

inline void setFrequency(Pitch& p, double value) {
  if (!std::isfinite(value) || value == p.frequency) {
    return;
  }
  const double bounded =
      value < FREQUENCY_MIN ? FREQUENCY_MIN : (value > FREQUENCY_MAX ? FREQUENCY_MAX : value);
  p.frequency = bounded;
  frequencyToPitch(p, bounded);
}

inline void setPitch(Pitch& p, double* triple) {
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(triple[k])) {
      return;
    }
  }
  bool changed = false;
  for (int k = 0; k < 3; ++k) {
    if (triple[k] == p.triple[k]) {
      continue;
    }
    triple[k] = triple[k] < BOUNDS[k][0] ? BOUNDS[k][0]
                                         : (triple[k] > BOUNDS[k][1] ? BOUNDS[k][1] : triple[k]);
    p.triple[k] = std::floor(triple[k]);
    changed = true;
  }
  if (changed) {
    p.frequency = pitchToFrequency(p.triple);
  }
}

}  // namespace pitch_bare
