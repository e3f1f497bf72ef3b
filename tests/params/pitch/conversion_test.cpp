/*
 * Checks the conversions between a frequency and an octave, semitone and cents triple, in both
 * directions. The fixture holds the PropertyValues that frequencyToPitch writes its triple into,
 * while pitchToFrequency takes three numbers and returns one. Negative zero cents is part of the
 * contract, so signbit accompanies the comparisons, which treat both zeros as equal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "params/pitch.h"
#include "tests/interface/interface.h"
#include "tests/interface/values.h"
#include "tests/support/worked_pitch.h"

namespace {

class Conversion : public ::testing::Test {
 protected:
  PropertyValues values;
};

TEST_F(Conversion, FrequencyToPitchGivesTheWorkedTriples) {
  for (const WorkedTriple& c : WORKED_TRIPLES) {
    SCOPED_TRACE(c.frequency);
    frequencyToPitch(values, c.frequency);
    EXPECT_EQ(values.octave, c.octave);
    EXPECT_EQ(values.semitone, c.semitone);
    EXPECT_NEAR(values.cents, c.cents, c.centsDigits + LIBM_DRIFT);
  }
  // The frequency is only an argument: the field keeps its initial 440 whatever was converted.
  EXPECT_EQ(values.frequency, 440.0);
}

TEST_F(Conversion, The440HzTripleIsTheConstructionDefaultWithNegativeZeroCents) {
  // Start away from the defaults, so a conversion that wrote nothing would fail.
  values.octave = 1.0;
  values.semitone = 2.0;
  values.cents = 3.0;
  frequencyToPitch(values, 440.0);
  EXPECT_EQ(values.octave, iface::DEFAULT_OCTAVE);
  EXPECT_EQ(values.semitone, iface::DEFAULT_SEMITONE);
  EXPECT_EQ(values.cents, iface::DEFAULT_CENTS);
  EXPECT_TRUE(std::signbit(values.cents));
  EXPECT_TRUE(std::signbit(iface::DEFAULT_CENTS));
}

TEST_F(Conversion, NonPositiveOrNotANumberGivesPositiveZeros) {
  const double frequencies[] = {0.0, -0.0, -1.0, std::numeric_limits<double>::quiet_NaN()};
  for (const double frequency : frequencies) {
    SCOPED_TRACE(frequency);
    values.octave = 1.0;
    values.semitone = 2.0;
    // Negative, so that a sign left over from the old cents would show.
    values.cents = -3.0;
    frequencyToPitch(values, frequency);
    for (const double field : {values.octave, values.semitone, values.cents}) {
      EXPECT_EQ(field, 0.0);
      EXPECT_FALSE(std::signbit(field));
    }
  }
}

TEST(PitchToFrequency, GivesTheWorkedFrequencies) {
  // Pitch counts from 440 at (4, 9, 0): (5, 0, 0) lies 12 - 9 = 3 semitones higher, and 440 *
  // 2^(3/12) is about 523.25.
  const struct {
    double octave;
    double semitone;
    double cents;
    double frequency;
  } cases[] = {
      {5, 0, 0, 523.2511306011763},
      {-11, 0, 0, iface::FREQUENCY_MIN},
      {9, 11, 50, iface::PITCH_FREQUENCY_HIGHEST},
      {-11, 0, -50, iface::PITCH_FREQUENCY_LOWEST},
      {5, 11, 44, 1013.1928225958276},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.octave << " " << c.semitone << " " << c.cents);
    EXPECT_DOUBLE_EQ(pitchToFrequency(c.octave, c.semitone, c.cents), c.frequency);
  }
  // Whole powers of two times 440 alone: exact.
  EXPECT_EQ(pitchToFrequency(4, 9, 0), 440.0);
  EXPECT_EQ(pitchToFrequency(4, 9, -0.0), 440.0);
  // Octave 0 is four below, 440 / 16; octave 9 is five above, 440 * 32.
  EXPECT_EQ(pitchToFrequency(0, 9, 0), 27.5);
  EXPECT_EQ(pitchToFrequency(9, 9, 0), 14080.0);
}

}  // namespace
