// The conversions between a frequency and the octave / semitone / cents triple as the tests'
// oracle gives them (tests/support/pitch/reference_pitch.h: the rules' steps with MPFR's
// correctly rounded logarithm and powers natively).
#pragma once

namespace validator {

struct Triple {
  double octave;
  double semitone;
  double cents;
};

Triple frequencyToPitch(double frequency);
double pitchToFrequency(const Triple& triple);

}  // namespace validator
