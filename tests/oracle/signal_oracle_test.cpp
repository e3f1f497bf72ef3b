// The oracle at the values the signal's rules work out by hand: the periodic sources at index 0
// and at a quarter of the sample rate, the noise levels and the generator's first outputs, the
// conversions, and the ties of the period position. In every build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/worked_conversions.h"

namespace {

using limits = std::numeric_limits<double>;

TEST(SignalOracle, AtIndexZeroThePeriodicSourcesGiveZeroAndTheSquarePlusA) {
  const struct {
    double f, a, fs;
  } tones[] = {{440.0, 16384.0, 48000.0}, {1000.3, 0.7, 44100.0}, {12000.0, -2.0, 48000.0}};
  for (const auto& t : tones) {
    SCOPED_TRACE(t.f);
    EXPECT_EQ(oracle::plainSine(t.f, t.a, t.fs, 0.0), 0.0);
    EXPECT_EQ(oracle::plainSineValuePin(t.f, t.a, t.fs, 0.0), 0.0);
    EXPECT_EQ(oracle::fmSine(t.f, t.a, 3.3, 2.5, t.fs, 0.0), 0.0);
    EXPECT_EQ(oracle::sawtooth(t.f, t.a, t.fs, 0.0), 0.0);
    EXPECT_EQ(oracle::triangle(t.f, t.a, t.fs, 0.0), 0.0);
    EXPECT_EQ(oracle::square(t.f, t.a, t.fs, 0.0), t.a);
  }
}

// f a quarter of fs: x = 0.25, 0.5, 0.75 and 1 at n = 1 to 4.
TEST(SignalOracle, AtAQuarterOfTheSampleRate) {
  const double a = 3.0;
  const struct {
    double n, saw, triangle, square;
  } cases[] = {{1, a / 2, a / 2, a}, {2, -a, a, -a}, {3, -a / 2, a / 2, -a}, {4, 0.0, 0.0, a}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(oracle::sawtooth(12000.0, a, 48000.0, c.n), c.saw);
    EXPECT_EQ(oracle::triangle(12000.0, a, 48000.0, c.n), c.triangle);
    EXPECT_EQ(oracle::square(12000.0, a, 48000.0, c.n), c.square);
  }
}

// x just below one half: x + 0.5 = 1 - 2^-54 lies halfway between 1 - 2^-53 and 1 and rounds to
// the even 1, so p = x - 1 = -0.5 - 2^-54, halfway again, rounds to -0.5: the sawtooth has
// already fallen to -A and the square to -A.
TEST(SignalOracle, ThePeriodPositionRoundsItsTiesToEven) {
  const double x = 0x1.fffffffffffffp-2;
  EXPECT_EQ(oracle::periodPosition(x, 1.0, 1.0), -0.5);
  EXPECT_EQ(oracle::sawtooth(x, 8.0, 1.0, 1.0), -8.0);
  EXPECT_EQ(oracle::triangle(x, 8.0, 1.0, 1.0), 8.0);
  EXPECT_EQ(oracle::square(x, 8.0, 1.0, 1.0), -8.0);
  // Just above a whole number the position is the small excess, exactly.
  EXPECT_EQ(oracle::periodPosition(0x1.0000000000001p0, 1.0, 1.0), 0x1p-52);
  EXPECT_EQ(oracle::periodPosition(-0.25, 1.0, 1.0), -0.25);
}

// At 1000 Hz and 48000 Hz, element 24's argument is the double nearest to pi, whose sine is pi
// minus that double, 1.2246467991473532e-16, in each order of evaluation.
TEST(SignalOracle, TheSineNextToAZeroCrossing) {
  EXPECT_EQ(oracle::plainSineArgument(1000.0, 48000.0, 24.0), 0x1.921fb54442d18p+1);
  EXPECT_EQ(oracle::valuePinSineArgument(1000.0, 48000.0, 24.0), 0x1.921fb54442d18p+1);
  EXPECT_EQ(oracle::plainSine(1000.0, 1.0, 48000.0, 24.0), 0x1.1a62633145c07p-53);
  EXPECT_EQ(oracle::plainSineValuePin(1000.0, 1.0, 48000.0, 24.0), 0x1.1a62633145c07p-53);
  EXPECT_EQ(oracle::fmSine(1000.0, 1.0, 1000.0, 0.0, 48000.0, 24.0), 0x1.1a62633145c07p-53);
  EXPECT_TRUE(std::isnan(oracle::sineOf(limits::infinity())));
}

TEST(SignalOracle, NoiseLevelsRunFromMinusAToPlusA) {
  EXPECT_EQ(oracle::noise(1.0, 41), -0.9974974822229682);
  EXPECT_EQ(oracle::noise(5.0, 0), -5.0);
  EXPECT_EQ(oracle::noise(5.0, 32767), 5.0);
  EXPECT_EQ(oracle::noise(0.0, 19169), 0.0);
}

TEST(SignalOracle, TheGeneratorsFirstOutputs) {
  std::uint32_t state = oracle::FIRST_NOISE_STATE;
  for (const std::int32_t expected : oracle::FIRST_NOISE) {
    EXPECT_EQ(oracle::nextNoise(state), expected);
  }
}

TEST(SignalOracle, ConversionsTruncateSaturateAndRoundToNearestFloat) {
  for (const WorkedIntegerElement& c : WORKED_INTEGER_ELEMENTS) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(oracle::int32Element(c.value), c.i32);
    EXPECT_EQ(oracle::int16Element(c.value), c.i16);
  }
  EXPECT_EQ(oracle::floatElement(0.1), 0x1.99999ap-4f);
  EXPECT_EQ(oracle::floatElement(0x1p-149), 0x1p-149f);
  EXPECT_EQ(oracle::floatElement(0x1p-150), 0.0f);  // halfway to the smallest float: even
  EXPECT_EQ(oracle::floatElement(0x1.fffffefffffffp127), 0x1.fffffep127f);
  EXPECT_TRUE(std::isinf(oracle::floatElement(0x1.ffffffp127)));  // halfway to 2^128
  EXPECT_TRUE(std::signbit(oracle::floatElement(-0.0)));
}

}  // namespace
