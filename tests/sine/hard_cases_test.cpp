// The sine against MPFR's correctly rounded one where each path needs the most of its bits. The
// exact path alone (the fallback that the fast path leaves its hard cases to): sines nearest a
// rounding midpoint with a reduced argument near pi/4, where its Taylor series converge slowest,
// and arguments nearest a multiple of pi/2 in every binade, where the reduction cancels the most
// bits. The scalar sine and the block functions: sines nearest a midpoint midway between two of
// the fast path's table points, where its result is least accurate and its rounding test must
// pass them on. Native builds only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "dsp/sine.h"
#include "dsp/sine_accurate.h"
#include "dsp/sine_block.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_sine.h"
#include "tests/support/sine/sine_arguments.h"

namespace {

// The doubles within 2^27 steps of pi/4 whose sine lies closest to a midpoint, found by
// sine_hard_cases_search (every one of the 2^28 doubles there against MPFR). Those below pi/4 take
// the sine series with r = x, those above the cosine series with r = pi/2 - x, both with |r| near
// pi/4.
//
// The margin: the hardest lies 2^-30.5 of the spacing from its midpoint, and every one within 2^-26
// of it. The results lie in [0.5, 1), spaced 2^-53, so the exact path is certain to round them
// all correctly only if its error stays below 2^-26 x 2^-53 = 2^-79, and the hardest only below
// 2^-83.5: 30 bits beyond the rounding bit. Its series to the 27th term leave less than 2^-260; cut
// to 10 terms they leave (pi/4)^22 / 22! = 2^-77.6 of the cosine and (pi/4)^23 / 23! = 2^-82.5 of
// the sine.
constexpr double MARGIN = 0x1p-26;
constexpr double NEAR_QUARTER_PI[] = {
    0x1.921fb52fddebep-1, 0x1.921fb51238dffp-1, 0x1.921fb508f9d31p-1, 0x1.921fb5137d8dbp-1,
    0x1.921fb57da9503p-1, 0x1.921fb5574d685p-1, 0x1.921fb55fa67d4p-1, 0x1.921fb52a2ea8ap-1,
    0x1.921fb5be37d9ep-1, 0x1.921fb502a27abp-1, 0x1.921fb5a801178p-1,
};

void expectCorrectlyRounded(const char* set, double x) {
  const double y = accurateSine(x);
  const double expected = mpfrSine(x);
  EXPECT_EQ(bitsOf(y), bitsOf(expected))
      << set << ": exact path's sine(" << bitsAndValue(x) << ") is " << bitsAndValue(y) << ", "
      << sineErrorInUlps(x, y) << " ulp from the exact sine; correctly rounded "
      << bitsAndValue(expected);
}

TEST(ExactSinePath, RoundsCorrectlyWhereTheSineIsNearAMidpointAndTheReducedArgumentNearPiOver4) {
  for (const double x : NEAR_QUARTER_PI) {
    EXPECT_LT(midpointDistance(x), MARGIN) << bitsAndValue(x);
    expectCorrectlyRounded("near pi/4", x);
    expectCorrectlyRounded("near -pi/4", -x);
  }
}

// Likewise within 2^27 steps of 32.5 pi/128, midway between two of the fast path's table points,
// where its remainder r is largest and its result least accurate: each within 2^-26 of the spacing
// from a midpoint, 2^-78.5 of the sine, where the fast path's error may reach 2^-61.7: its
// rounding test must send each to a slower path, and a bound set below the fast path's actual
// error there lets some through misrounded.
constexpr double NEAR_TABLE_EDGE[] = {
    0x1.9868346703e6fp-1, 0x1.986833ce273b9p-1, 0x1.986833b4a00a5p-1, 0x1.9868347885232p-1,
    0x1.986833a78d569p-1, 0x1.9868344190f67p-1, 0x1.986833b60d55p-1,  0x1.986833f37e65ep-1,
    0x1.9868347a9b105p-1, 0x1.986834537073p-1,  0x1.98683447e4286p-1,
};

// The scalar sine and every block function this processor runs.
TEST(Sine, RoundsCorrectlyWhereTheSineIsNearAMidpointBetweenTableEntries) {
  std::vector<double> arguments;
  for (const double x : NEAR_TABLE_EDGE) {
    EXPECT_LT(midpointDistance(x), MARGIN) << bitsAndValue(x);
    arguments.push_back(x);
    arguments.push_back(-x);
  }
  for (const double x : arguments) {
    EXPECT_EQ(bitsOf(sine(x)), bitsOf(mpfrSine(x))) << "scalar: " << bitsAndValue(x);
  }
  for (const SineInstructionSet set : SINE_INSTRUCTION_SETS) {
    const SineBlock block = sineBlockFor(set);
    if (block == nullptr) {
      continue;  // not on this processor
    }
    std::vector<double> results(arguments.size());
    block(arguments.data(), results.data(), arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      EXPECT_EQ(bitsOf(results[i]), bitsOf(mpfrSine(arguments[i])))
          << "block function " << static_cast<int>(set) << ": " << bitsAndValue(arguments[i]);
    }
  }
}

// The argument sets that need the exact path's reduction and rounding most, every argument
// through the exact path, fast-path territory included: the doubles nearest a multiple of pi/2
// in every binade from 1 to the largest, and the sines nearest a midpoint.
TEST(ExactSinePath, RoundsCorrectlyNearMultiplesOfHalfPiAndNearMidpoints) {
  for (const ArgumentSet& set : {nearMultiplesOfHalfPi(), nearRoundingMidpoints()}) {
    for (const double x : set.arguments) {
      expectCorrectlyRounded(set.name.c_str(), x);
    }
  }
}

}  // namespace
