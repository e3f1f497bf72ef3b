#include "validator/support/reference_pitch.h"

#include <cmath>

namespace validator {

namespace {
constexpr double REFERENCE = 440.0;
constexpr double SEMITONE = 1.0594630943593;
constexpr double CENT = 1.000577789507;
constexpr double SEMITONE_IN_LN = 0.0577622650466622;
constexpr double LN2 = 0.6931471805599453;
}  // namespace

Triple frequencyToPitch(double f) {
  if (!(f > 0.0)) {
    return {0.0, 0.0, 0.0};
  }
  const double n = std::floor(std::log(REFERENCE / f) / SEMITONE_IN_LN + 0.5);
  const double fn = REFERENCE / std::pow(SEMITONE, n);
  double o = std::ceil(std::log(fn / REFERENCE) / LN2);
  double s = std::floor(std::log(fn / (std::pow(2.0, o) * REFERENCE)) * 12.0 / LN2 + 0.5);
  if (s < -9.0) {
    s = s + 12.0;
    o = o - 1.0;
  }
  return {o + 4.0, s + 9.0, -(std::log(fn / f) * 1200.0 / LN2)};
}

double pitchToFrequency(const Triple& p) {
  double t = std::pow(2.0, p.octave - 4.0) * REFERENCE;
  t = std::pow(SEMITONE, p.semitone - 9.0) * t;
  return std::pow(CENT, p.cents) * t;
}

}  // namespace validator
