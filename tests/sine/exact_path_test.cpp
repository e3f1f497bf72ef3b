// The exact path alone (the fallback that the fast path leaves its hard cases to) against MPFR's
// correctly rounded sine, where it needs the most of its bits: sines nearest a rounding midpoint
// with a reduced argument near pi/4, where its Taylor series converge slowest, and arguments
// nearest a multiple of pi/2 in every binade, where the reduction cancels the most bits.
// Native builds only.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/sine_accurate.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_sine.h"
#include "tests/support/sine/sine_arguments.h"

namespace {

// The doubles within 2^27 steps of pi/4 whose sine lies closest to a midpoint, found by
// exact_path_hard_cases (every one of the 2^28 doubles there against MPFR). Those below pi/4 take
// the sine series with r = x, those above the cosine series with r = pi/2 - x, both with |r| near
// pi/4.
//
// The margin: the hardest lies 2^-30.5 of the spacing from its midpoint, and every one within 2^-26
// of it. The results lie in [0.5, 1), spaced 2^-53, so the exact path rounds them all correctly
// only if its error stays below 2^-26 x 2^-53 = 2^-79, and the hardest below 2^-83.5: 30 bits
// beyond the rounding bit. Its series to the 27th term leave less than 2^-260; cut to 10 terms they
// leave (pi/4)^22 / 22! = 2^-77.6 of the cosine and (pi/4)^23 / 23! = 2^-82.5 of the sine.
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
