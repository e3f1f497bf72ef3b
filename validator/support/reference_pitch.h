// The conversions between a frequency and the octave / semitone / cents triple, and the bounds of
// the two pitch edits, written out from their rules for the test.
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
