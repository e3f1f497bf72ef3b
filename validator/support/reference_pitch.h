// The conversions between a frequency and the octave / semitone / cents triple as the tests'
// oracle gives them (tests/support/pitch/reference_pitch.h: the rules' steps with MPFR's
// correctly rounded logarithm and powers natively), and the bounds of the two pitch edits.
#pragma once

namespace validator {

inline constexpr double FREQUENCY_LOWEST = 0.007984178628557988;
inline constexpr double FREQUENCY_HIGHEST = 16267.365;

struct Triple {
  double octave;
  double semitone;
  double cents;
};

Triple frequencyToPitch(double frequency);
double pitchToFrequency(const Triple& triple);

}  // namespace validator
