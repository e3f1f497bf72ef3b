/*
 * Provides the reference conversions by running the shared steps with the module's own logarithm
 * and powers on Windows, and by forwarding to the MPFR versions elsewhere.
 */
#include "tests/support/pitch/reference_pitch.h"

#include "tests/support/pitch/pitch_steps.h"

#ifdef _WIN32
#include "maths/pitch/logarithm.h"
#include "maths/pitch/power.h"

namespace {

// The three bases the conversions raise, each to its own function.
double modulePower(double base, double exponent) {
  // Exact comparison works because the steps pass these same constants. The casts expect whole
  // exponents; a fraction would be cut off.
  if (base == 2.0) {
    return powerOfTwo(static_cast<int>(exponent));
  }
  if (base == iface::SEMITONE_RATIO) {
    return semitonePower(static_cast<int>(exponent));
  }
  return centPower(exponent);
}

}  // namespace

PitchTriple referenceFrequencyToPitch(double frequency) {
  return pitch_steps::frequencyToPitch(frequency, logarithm, modulePower);
}

double referencePitchToFrequency(const PitchTriple& triple) {
  return pitch_steps::pitchToFrequency(triple, modulePower);
}
#else
#include "tests/support/pitch/mpfr_pitch.h"

PitchTriple referenceFrequencyToPitch(double frequency) {
  return mpfrFrequencyToPitch(frequency);
}

double referencePitchToFrequency(const PitchTriple& triple) {
  return mpfrPitchToFrequency(triple);
}
#endif
