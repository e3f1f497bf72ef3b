// Natively: the module's logarithm, powers and conversions equal MPFR's correctly rounded steps at
// arguments beyond the committed file's.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "maths/pitch/detail/accurate_paths.h"
#include "maths/pitch/logarithm.h"
#include "maths/pitch/power.h"
#include "params/pitch.h"
#include "params/pitch_constants.h"
#include "tests/support/pitch/mpfr_pitch.h"
#include "tests/support/pitch/pitch_steps.h"
#include "tests/support/sine/double_bits.h"

namespace {

// CENT_RATIO = M 2^-k with M odd, of more than 27 bits and not a square: then no power of it but
// the 0th and the 1st is a double or a midpoint (M^n has more than 54 bits for n >= 2, 1 / M^n is
// not a binary fraction, and a fractional power would need M to be a square), which the cent
// power's fallback relies on.
TEST(CentRatio, OddPartOfItsSignificandIsLongAndNotASquare) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(CENT_RATIO);
  std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  while (m % 2 == 0) {
    m /= 2;
  }
  EXPECT_GT(std::bit_width(m), 27);
  // The integer square root by bisection: the largest root with root^2 <= m < 2^53.
  std::uint64_t root = 0;
  for (std::uint64_t step = std::uint64_t{1} << 26; step != 0; step >>= 1) {
    if ((root + step) * (root + step) <= m) {
      root += step;
    }
  }
  EXPECT_NE(root * root, m);
}

TEST(LogarithmAgainstMpfr, RandomArgumentsOfEveryBinade) {
  std::mt19937_64 random(101);
  int wrong = 0;
  for (int i = 0; i < 200000; ++i) {
    // Any positive finite double: a random exponent and significand.
    const std::uint64_t bits = random() % 0x7FF0000000000000u;
    const double x = doubleOf(bits == 0 ? 1 : bits);
    const double y = logarithm(x);
    if (bitsOf(y) != bitsOf(mpfrLog(x)) && ++wrong <= 10) {
      ADD_FAILURE() << "ln " << bitsAndValue(x) << " gives " << bitsAndValue(y);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(CentPowerAgainstMpfr, RandomExponentsOverTheRange) {
  std::mt19937_64 random(102);
  int wrong = 0;
  for (int i = 0; i < 200000; ++i) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    const double c = unit * 102.0 - 51.0;
    const double y = centPower(c);
    if (bitsOf(y) != bitsOf(mpfrPow(iface::CENT_RATIO, c)) && ++wrong <= 10) {
      ADD_FAILURE() << "the cent ratio to the " << bitsAndValue(c) << " gives " << bitsAndValue(y);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The exact paths alone, which the functions reach only where the fast result does not round with
// certainty: at random arguments over the range and of every binade, the logarithm's as many again
// among the subnormals and the smallest normals, where the decoding of a double differs.
TEST(ExactPathsAgainstMpfr, RandomArgumentsSubnormalsIncluded) {
  std::mt19937_64 random(104);
  int wrong = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t bits =
        i % 2 == 0 ? random() % 0x7FF0000000000000u : random() % 0x0020000000000000u;
    const double x = doubleOf(bits == 0 ? 1 : bits);
    const double y = accurateLogarithm(x);
    if (bitsOf(y) != bitsOf(mpfrLog(x)) && ++wrong <= 10) {
      ADD_FAILURE() << "ln " << bitsAndValue(x) << " gives " << bitsAndValue(y);
    }
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    const double c = i % 2 == 0 ? unit * 102.0 - 51.0
                                : doubleOf((random() % bitsOf(51.0)) | (random() & (1ull << 63)));
    const double p = accurateCentPower(c);
    if (bitsOf(p) != bitsOf(mpfrPow(iface::CENT_RATIO, c)) && ++wrong <= 10) {
      ADD_FAILURE() << "the cent ratio to the " << bitsAndValue(c) << " gives " << bitsAndValue(p);
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Frequencies the file does not hold, then one component edited: the triples against MPFR's
// steps, and the frequencies of the edited triples.
TEST(ConversionsAgainstMpfr, RandomFrequenciesAndEditsAfterThem) {
  std::mt19937_64 random(103);
  const std::uint64_t first = bitsOf(FREQUENCY_MIN);
  const std::uint64_t span = bitsOf(FREQUENCY_MAX) - first + 1;
  int wrong = 0;
  for (int i = 0; i < 20000; ++i) {
    const double f = doubleOf(first + random() % span);
    PropertyValues values;
    frequencyToPitch(values, f);
    const PitchTriple expected = mpfrFrequencyToPitch(f);
    if ((bitsOf(values.octave) != bitsOf(expected.octave) ||
         bitsOf(values.semitone) != bitsOf(expected.semitone) ||
         bitsOf(values.cents) != bitsOf(expected.cents)) &&
        ++wrong <= 10) {
      ADD_FAILURE() << bitsAndValue(f) << " Hz gives cents " << bitsAndValue(values.cents)
                    << ", expected " << bitsAndValue(expected.cents);
    }
    const PitchTriple edited = {static_cast<double>(random() % 21) - 11.0, expected.semitone,
                                expected.cents};
    const double frequency = pitchToFrequency(edited.octave, edited.semitone, edited.cents);
    if (bitsOf(frequency) != bitsOf(mpfrPitchToFrequency(edited)) && ++wrong <= 10) {
      ADD_FAILURE() << "octave " << edited.octave << " after " << bitsAndValue(f) << " Hz gives "
                    << bitsAndValue(frequency);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
