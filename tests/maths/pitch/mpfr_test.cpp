// Natively: the module's logarithm, powers and conversions equal MPFR's correctly rounded steps at
// arguments beyond the committed file's; the tool's level conversion keeps its bound.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "maths/pitch/detail/accurate_paths.h"
#include "maths/pitch/level.h"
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

// The tool's --level over every level it takes: the result is MPFR's 10^(d / 20) rounded, or its
// neighbour where that lies within 2^-20 ulp of a midpoint (1 ulp for a subnormal); the whole
// powers of ten (20 n dB) among them, which are exact from 10^0 to 10^22; the edges of the
// subnormals, of the zeros and of the overflow; and beyond the conversion's limits.
TEST(AmplitudeRatioAgainstMpfr, LevelsOverTheWholeRange) {
  std::vector<double> levels = {0.0,
                                -0.0,
                                0x1p-1074,
                                -0x1p-1074,
                                1e-300,
                                -6.0,
                                6.0,
                                7000.0,
                                -7000.0,
                                std::nextafter(7000.0, 8000.0),
                                std::nextafter(-7000.0, -8000.0),
                                1e308,
                                -1e308};
  for (int n = -330; n <= 310; ++n) {
    levels.push_back(20.0 * n);
  }
  // Around the first +infinity, the first subnormal and the last nonzero result.
  for (const double edge : {6165.094311198333, -6153.053111371774, -6472.144906775595}) {
    for (int i = -1000; i <= 1000; ++i) {
      levels.push_back(edge + i * 1e-12);
    }
  }
  std::mt19937_64 random(105);
  for (int i = 0; i < 200000; ++i) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    levels.push_back((unit * 2.0 - 1.0) * 7000.0);
    const double magnitude =
        doubleOf(bitsOf(0x1p-60) + random() % (bitsOf(16.0) - bitsOf(0x1p-60)));
    levels.push_back(random() % 2 == 0 ? magnitude : -magnitude);
  }
  int wrong = 0;
  int neighbours[2] = {0, 0};  // normal, subnormal
  for (const double d : levels) {
    const double got = amplitudeRatio(d);
    const double expected = mpfrAmplitudeRatio(d);
    if (bitsOf(got) == bitsOf(expected)) {
      continue;
    }
    const bool finite = std::isfinite(got) && std::isfinite(expected);
    const bool subnormal = expected < 0x1p-1022;
    // The error in ulps; a subnormal's in units of the least one, scaled where a double holds it.
    const double ulp = std::nextafter(expected, INFINITY) - expected;
    const double error = subnormal ? amplitudeRatioError(d, -1074, got * 0x1p600 * 0x1p474, 0.0)
                                   : amplitudeRatioError(d, 0, got, 0.0) / ulp;
    if (finite && error < (subnormal ? 1.0 : 0.5 + 0x1p-20)) {
      ++neighbours[subnormal ? 1 : 0];
    } else if (++wrong <= 10) {
      ADD_FAILURE() << bitsAndValue(d) << " dB gives " << bitsAndValue(got) << ", MPFR "
                    << bitsAndValue(expected);
    }
  }
  EXPECT_EQ(wrong, 0);
  std::printf(
      "level: of %zu levels, %d normal and %d subnormal ratios the neighbour of the "
      "correctly rounded one\n",
      levels.size(), neighbours[0], neighbours[1]);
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
