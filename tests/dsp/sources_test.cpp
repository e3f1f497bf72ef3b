/*
 * Checks the tone formulas, the noise and the conversion of values to element types. A tone
 * function takes a Tone and an element index as a double; its result is held either to numbers
 * worked by hand or to the oracle's separate calculation. Comparison is by equality with no
 * tolerance, so a different order of operations or rounding can fail. The noise generator carries
 * state from call to call, so its outputs are checked in sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "dsp/conversion.h"
#include "dsp/noise.h"
#include "dsp/sources.h"
#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/worked_conversions.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Fills Tone in its member order. Tests that leave out fm and index still pass 10 for each, so a
// tone meant to be unmodulated must give index 0 itself.
Tone toneOf(double f, double a, double fs, double fm = 10.0, double index = 10.0) {
  return Tone{f, a, fs, fm, index};
}

TEST(Sources, AtIndexZeroThePeriodicSourcesGiveZeroAndTheSquarePlusA) {
  const Tone tones[] = {toneOf(440.0, 16384.0, 48000.0), toneOf(1000.3, 0.7, 44100.0, 3.3, 2.5),
                        toneOf(12000.0, -2.0, 48000.0)};
  for (const Tone& tone : tones) {
    SCOPED_TRACE(tone.frequency);
    // Equality accepts a zero of either sign, which matters for the amplitude of -2: -2 times 0 is
    // -0.0.
    EXPECT_EQ(plainSineArgument(tone, 0.0), 0.0);
    EXPECT_EQ(plainSineValuePin(tone, 0.0), 0.0);
    EXPECT_EQ(fmSine(tone, 0.0), 0.0);
    EXPECT_EQ(sawtooth(tone, 0.0), 0.0);
    EXPECT_EQ(triangle(tone, 0.0), 0.0);
    EXPECT_EQ(square(tone, 0.0), tone.amplitude);
  }
}

TEST(Sources, AtAQuarterOfTheSampleRate) {
  const double a = 3.0;
  const Tone tone = toneOf(12000.0, a, 48000.0);
  // 12000 / 48000 is exactly 0.25, so each index is a quarter period and no rounding blurs the
  // jumps. At n = 2, half a period, the sawtooth has already dropped to -3, the triangle peaks at
  // 3 and the square has turned to -3; n = 4 starts the next period.
  const struct {
    double n, saw, triangle, square;
  } cases[] = {{1, a / 2, a / 2, a}, {2, -a, a, -a}, {3, -a / 2, a / 2, -a}, {4, 0.0, 0.0, a}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(sawtooth(tone, c.n), c.saw);
    EXPECT_EQ(triangle(tone, c.n), c.triangle);
    EXPECT_EQ(square(tone, c.n), c.square);
  }
}

TEST(Sources, FollowTheFormulasInTheirOrderOfOperations) {
  const Tone tones[] = {toneOf(440.0, 16384.0, 48000.0), toneOf(1000.3, 0.7, 44100.0, 3.3, 2.5),
                        toneOf(11024.99, 1073741696.0, 22050.0),
                        toneOf(-5.5, 32768.0, 96000.0, 0.1, 100.0),
                        toneOf(7.0, 1.0, 1.0, 440.0, 0.0),
                        // x = n f / fs = 0.49999999999999994, the one position below 0.5 that
                        // x + 0.5 rounds up to a whole number
                        toneOf(0.49999999999999994, 1.0, 1.0)};
  const double indices[] = {0, 1, 2, 3, 47, 12345, 48000, -1, -48000, 2147483647.0, -2147483648.0};
  for (const Tone& t : tones) {
    for (const double n : indices) {
      SCOPED_TRACE(testing::Message()
                   << "f " << t.frequency << " fs " << t.sampleRate << " n " << n);
      const double f = t.frequency, a = t.amplitude, fs = t.sampleRate;
      // Equality on the three sine results asks for the same last bit as the oracle, not just a
      // close value.
      EXPECT_EQ(plainSineArgument(t, n), oracle::plainSineArgument(f, fs, n));
      EXPECT_EQ(plainSineValuePin(t, n), oracle::plainSineValuePin(f, a, fs, n));
      EXPECT_EQ(fmSine(t, n), oracle::fmSine(f, a, t.modFrequency, t.modIndex, fs, n));
      // Exact: these involve only IEEE arithmetic and floor.
      EXPECT_EQ(sawtooth(t, n), oracle::sawtooth(f, a, fs, n));
      EXPECT_EQ(triangle(t, n), oracle::triangle(f, a, fs, n));
      EXPECT_EQ(square(t, n), oracle::square(f, a, fs, n));
    }
  }
}

// At 1000 Hz and 48000 Hz, element 24's argument is the double nearest to pi, whose sine is
// 1.2246467991473532e-16 (pi minus that double); a sine that reduces with too few bits of pi gets
// only the first digits right.
TEST(Sources, TheSineNextToAZeroCrossingIsCorrectlyRounded) {
  // Index 0 removes the modulation and amplitude 1 leaves the sine unscaled, so all three calls
  // below share one expected value.
  const Tone tone = toneOf(1000.0, 1.0, 48000.0, 1000.0, 0.0);
  EXPECT_EQ(sine(plainSineArgument(tone, 24.0)), 0x1.1a62633145c07p-53);
  EXPECT_EQ(plainSineValuePin(tone, 24.0), 0x1.1a62633145c07p-53);
  EXPECT_EQ(fmSine(tone, 24.0), 0x1.1a62633145c07p-53);
}

TEST(Sources, TheTriangleIsNeverNegative) {
  const Tone tones[] = {toneOf(440.0, 1.0, 48000.0), toneOf(12000.0, 5.0, 48000.0),
                        toneOf(3.7, 100.0, 11.0), toneOf(-440.0, 1.0, 48000.0)};
  for (const Tone& tone : tones) {
    for (std::int32_t n = -2000; n <= 2000; ++n) {
      const double v = triangle(tone, n);
      ASSERT_GE(v, 0.0) << "f " << tone.frequency << " n " << n;
      // The check above lets -0.0 through, since -0.0 >= 0.0 holds; the sign bit catches it.
      ASSERT_FALSE(std::signbit(v)) << "f " << tone.frequency << " n " << n;
    }
  }
}

TEST(Sources, ModulationIndexZeroGivesTheValuePinSine) {
  const Tone tone = toneOf(440.0, 16384.0, 48000.0, 123.4, 0.0);
  for (const double n : {1.0, 7.0, 1000.0, 47999.0, -3.0, 2147483647.0}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fmSine(tone, n), plainSineValuePin(tone, n));
  }
}

TEST(Noise, FirstOutputsFromTheInitialState) {
  // One generator serves the whole loop: each output depends on the calls before it, so a fresh
  // one per step would repeat the first.
  NoiseGenerator generator;
  for (const std::int32_t expected : oracle::FIRST_NOISE) {
    EXPECT_EQ(generator.next(), expected);
  }
}

TEST(Noise, LevelsRunFromMinusAToPlusA) {
  // The level is a (2r / 32767 - 1): for r = 41 that is 82 / 32767 - 1, about -0.9975.
  EXPECT_EQ(noise(1.0, 41), -0.9974974822229682);
  EXPECT_EQ(noise(5.0, 0), -5.0);
  EXPECT_EQ(noise(5.0, 32767), 5.0);
  // 16383 and 16384 lie either side of the zero level, at about -0.5 and +0.5 for this amplitude.
  for (const std::int32_t r : {1, 16383, 16384, 19169, 32766}) {
    EXPECT_EQ(noise(16384.0, r), oracle::noise(16384.0, r));
  }
}

TEST(Conversion, IntegersTruncateAndSaturateAndNaNStoresZero) {
  for (const WorkedIntegerElement& c : WORKED_INTEGER_ELEMENTS) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(convertSample<std::int32_t>(c.value), c.i32);
    EXPECT_EQ(convertSample<std::int16_t>(c.value), c.i16);
  }
}

TEST(Conversion, FloatingElementsKeepTheValue) {
  for (const double v : {-2.9, 0.1, 3.0e9, 1.0e300, -infinity}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(convertSample<double>(v), v);
    // 0.1 changes when rounded to a float and 1.0e300 is beyond a float's range, so v itself
    // cannot be the expected value here.
    EXPECT_EQ(convertSample<float>(v), oracle::floatElement(v));
  }
  // A NaN is unequal even to itself, so equality cannot test for it.
  EXPECT_TRUE(std::isnan(convertSample<double>(nan)));
  EXPECT_TRUE(std::isnan(convertSample<float>(nan)));
  EXPECT_TRUE(std::signbit(convertSample<float>(-0.0)));
}

}  // namespace
