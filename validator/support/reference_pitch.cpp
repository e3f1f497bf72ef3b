/*
 * Passes each conversion straight to the tests' own oracle, repacking the three fields between the
 * two triple types.
 */
#include "validator/support/reference_pitch.h"

#include "tests/support/pitch/reference_pitch.h"

namespace validator {

Triple frequencyToPitch(double f) {
  const PitchTriple t = referenceFrequencyToPitch(f);
  return {t.octave, t.semitone, t.cents};
}

double pitchToFrequency(const Triple& p) {
  return referencePitchToFrequency({p.octave, p.semitone, p.cents});
}

}  // namespace validator
