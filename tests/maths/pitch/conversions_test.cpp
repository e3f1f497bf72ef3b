// The module's two pitch conversions at every frequency and triple of the committed file give the
// file's bits, each logarithm and power correctly rounded in the order of the rules: in the Win32
// build under Wine as natively.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "params/pitch.h"
#include "tests/maths/pitch/expected_pitch_path.h"
#include "tests/support/sine/double_bits.h"

namespace {

// Used only in failure messages. Every component goes through bitsAndValue, so a triple that is
// wrong in its last bit can be told from the expected one.
std::string tripleText(double octave, double semitone, double cents) {
  std::ostringstream text;
  text << "(" << bitsAndValue(octave) << ", " << bitsAndValue(semitone) << ", "
       << bitsAndValue(cents) << ")";
  return text.str();
}

// Each case holds the frequency, then the expected octave, semitone and cents. Sets whose names
// lack the prefix belong to other tests and are passed over.
TEST(FrequencyToPitchAgainstTheExpectedFile, EveryFrequencyGivesTheExpectedTriple) {
  int sets = 0;
  for (const ExpectedPitchSet& set : committedExpectedPitch()) {
    if (set.name.rfind(FREQUENCY_SETS, 0) != 0) {
      continue;
    }
    ++sets;
    // An empty set would pass with nothing compared, so it ends the test here.
    ASSERT_FALSE(set.cases.empty()) << set.name;
    int wrong = 0;
    for (const std::vector<double>& c : set.cases) {
      PropertyValues values;
      frequencyToPitch(values, c[0]);
      // Bits are compared because == would take -0.0 for 0.0.
      const bool same = bitsOf(values.octave) == bitsOf(c[1]) &&
                        bitsOf(values.semitone) == bitsOf(c[2]) &&
                        bitsOf(values.cents) == bitsOf(c[3]);
      // The count rises only on a mismatch, and for every one: 25 wrong triples give 10 messages
      // and a final count of 25.
      if (!same && ++wrong <= 10) {
        ADD_FAILURE() << set.name << ": " << bitsAndValue(c[0]) << " Hz gives "
                      << tripleText(values.octave, values.semitone, values.cents) << ", expected "
                      << tripleText(c[1], c[2], c[3]);
      }
    }
    EXPECT_EQ(wrong, 0) << "wrong triples in \"" << set.name << "\" of " << set.cases.size();
  }
  // Without this, a prefix that matched no set name would let the loop pass unnoticed.
  EXPECT_GE(sets, 5);
}

TEST(PitchToFrequencyAgainstTheExpectedFile, EveryWholeTripleGivesTheExpectedFrequency) {
  const ExpectedPitchSet& set =
      pitchSet(committedExpectedPitch(), TRIPLE_SETS + std::string(WHOLE_TRIPLES_SET));
  // The loops below index the cases unchecked, so the size must be exactly 25452 before they
  // start.
  ASSERT_EQ(set.cases.size(), 21u * 12u * 101u);
  std::size_t at = 0;
  int wrong = 0;
  for (int octave = -11; octave <= 9; ++octave) {
    for (int semitone = 0; semitone <= 11; ++semitone) {
      for (int cents = -50; cents <= 50; ++cents) {
        // The file holds no triple here, only the frequency; its place implies the triple, with
        // cents running fastest. Case 0 is (-11, 0, -50), case 101 is (-11, 1, -50) and case 1212
        // is (-10, 0, -50), so the loop order must match the file's.
        const double expected = set.cases[at++][0];
        const double f = pitchToFrequency(octave, semitone, cents);
        if (bitsOf(f) != bitsOf(expected) && ++wrong <= 10) {
          ADD_FAILURE() << "(" << octave << ", " << semitone << ", " << cents << ") gives "
                        << bitsAndValue(f) << ", expected " << bitsAndValue(expected);
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Fractional cents, as a frequency edit leaves them, reach the cent power when another component
// is edited; each product is rounded in turn.
TEST(PitchToFrequencyAgainstTheExpectedFile, FractionalCentsGiveTheExpectedFrequency) {
  for (const char* name : {"one component edited after a frequency edit", "fractional cents"}) {
    const ExpectedPitchSet& set =
        pitchSet(committedExpectedPitch(), TRIPLE_SETS + std::string(name));
    ASSERT_FALSE(set.cases.empty()) << name;
    int wrong = 0;
    // Unlike the whole triples, these cases carry their own octave, semitone and cents, with the
    // frequency fourth.
    for (const std::vector<double>& c : set.cases) {
      const double f = pitchToFrequency(c[0], c[1], c[2]);
      if (bitsOf(f) != bitsOf(c[3]) && ++wrong <= 10) {
        ADD_FAILURE() << name << ": " << tripleText(c[0], c[1], c[2]) << " gives "
                      << bitsAndValue(f) << ", expected " << bitsAndValue(c[3]);
      }
    }
    EXPECT_EQ(wrong, 0) << "wrong frequencies in \"" << name << "\" of " << set.cases.size();
  }
}

}  // namespace
