// The sine against MPFR's correctly rounded one where each path needs the most of its bits. The
// exact path alone (the fallback that the fast path leaves its hard cases to): sines nearest a
// rounding midpoint with a reduced argument near pi/4, where its Taylor series converge slowest,
// and arguments nearest a multiple of pi/2 in every binade, where the reduction cancels the most
// bits. The scalar sine and the block functions: sines nearest a midpoint midway between two of
// the fast path's table points, where its result is least accurate and its rounding test must
// pass them on. Native builds only.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "maths/sine/detail/sine_accurate.h"
#include "maths/sine/sine.h"
#include "maths/sine/sine_block.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_sine.h"
#include "tests/support/sine/sine_arguments.h"

namespace {

// The doubles within 2^27 steps of a centre whose sine lies closest to a midpoint, found by
// sine_hard_cases_search (every one of the 2^28 doubles there against MPFR) and kept in
// tests/maths/sine/hard_cases.txt.
std::vector<double> hardCasesAround(double centre) {
  std::ifstream in(QUORVANEL_SINE_HARD_CASES);
  std::vector<double> cases;
  bool inside = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line.rfind("around ", 0) == 0) {
      inside = std::strtod(line.c_str() + 7, nullptr) == centre;
    } else if (inside) {
      cases.push_back(std::strtod(line.c_str(), nullptr));
    }
  }
  return cases;
}

// Around pi/4: those below it take the sine series with r = x, those above the cosine series with
// r = pi/2 - x, both with |r| near pi/4.
//
// The margin: the hardest lies 2^-30.5 of the spacing from its midpoint, and every one within 2^-26
// of it. The results lie in [0.5, 1), spaced 2^-53, so the exact path is certain to round them
// all correctly only if its error stays below 2^-26 x 2^-53 = 2^-79, and the hardest only below
// 2^-83.5: 30 bits beyond the rounding bit. Its series to the 27th term leave less than 2^-260; cut
// to 10 terms they leave (pi/4)^22 / 22! = 2^-77.6 of the cosine and (pi/4)^23 / 23! = 2^-82.5 of
// the sine.
constexpr double MARGIN = 0x1p-26;
// The exact path's own margin, derived in maths/sine/sine_accurate.cpp: it rounds correctly every
// sine farther than 2^-139.3 of the spacing from a midpoint (2^-139 here).
constexpr double EXACT_PATH_REACH = 0x1p-139;
const std::vector<double> NEAR_QUARTER_PI = hardCasesAround(0x1.921fb54442d18p-1);

void expectCorrectlyRounded(const char* set, double x) {
  const double y = accurateSine(x);
  const double expected = mpfrSine(x);
  EXPECT_EQ(bitsOf(y), bitsOf(expected))
      << set << ": exact path's sine(" << bitsAndValue(x) << ") is " << bitsAndValue(y) << ", "
      << sineErrorInUlps(x, y) << " ulp from the exact sine; correctly rounded "
      << bitsAndValue(expected);
}

TEST(ExactSinePath, RoundsCorrectlyWhereTheSineIsNearAMidpointAndTheReducedArgumentNearPiOver4) {
  EXPECT_FALSE(NEAR_QUARTER_PI.empty()) << QUORVANEL_SINE_HARD_CASES;
  for (const double x : NEAR_QUARTER_PI) {
    EXPECT_LT(midpointDistance(x), MARGIN) << bitsAndValue(x);
    EXPECT_GT(midpointDistance(x), EXACT_PATH_REACH) << bitsAndValue(x);
    expectCorrectlyRounded("near pi/4", x);
    expectCorrectlyRounded("near -pi/4", -x);
  }
}

// Likewise within 2^27 steps of 32.5 pi/128, midway between two of the fast path's table points,
// where its remainder r is largest and its result least accurate: each within 2^-26 of the spacing
// from a midpoint, 2^-78.5 of the sine, where the fast path's error may reach 2^-61.7: its
// rounding test must send each to a slower path, and a bound set below the fast path's actual
// error there lets some through misrounded.
const std::vector<double> NEAR_TABLE_EDGE = hardCasesAround(0x1.9868341953dccp-1);

// The scalar sine and every block function this processor runs.
TEST(Sine, RoundsCorrectlyWhereTheSineIsNearAMidpointBetweenTableEntries) {
  EXPECT_FALSE(NEAR_TABLE_EDGE.empty()) << QUORVANEL_SINE_HARD_CASES;
  std::vector<double> arguments;
  for (const double x : NEAR_TABLE_EDGE) {
    EXPECT_LT(midpointDistance(x), MARGIN) << bitsAndValue(x);
    EXPECT_GT(midpointDistance(x), EXACT_PATH_REACH) << bitsAndValue(x);
    arguments.push_back(x);
    arguments.push_back(-x);
  }
  for (const double x : arguments) {
    EXPECT_EQ(bitsOf(sine(x)), bitsOf(mpfrSine(x))) << "scalar: " << bitsAndValue(x);
  }
  for (const InstructionSet set : SINE_INSTRUCTION_SETS) {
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
  // The hardest of the sines near a midpoint lies within the exact path's reach.
  for (const double x : nearRoundingMidpoints().arguments) {
    EXPECT_GT(midpointDistance(x), EXACT_PATH_REACH) << bitsAndValue(x);
  }
}

class Exact {
 public:
  explicit Exact(mpfr_prec_t precision) { mpfr_init2(v, precision); }
  ~Exact() { mpfr_clear(v); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  mpfr_t v;
};

// The closest a double comes to a multiple of pi/2, which the exact path's bound takes as above
// 2^-61: over the closest double of every binade from 1 up (the continued fractions of 2/pi find
// each binade's closest exactly; below 1 the nearest multiple is 0), the closest of all is the
// published worst case of the range reduction of doubles, 6381956970095103 x 2^797, at 2^-60.9.
TEST(ExactSinePath, NoDoubleComesCloserToAMultipleOfHalfPiThanItsBoundTakes) {
  Exact twoOverPi(1400);
  mpfr_const_pi(twoOverPi.v, MPFR_RNDN);
  mpfr_ui_div(twoOverPi.v, 2, twoOverPi.v, MPFR_RNDN);
  Exact quotient(1400);
  Exact halfPi(200);
  mpfr_const_pi(halfPi.v, MPFR_RNDN);
  mpfr_div_2ui(halfPi.v, halfPi.v, 1, MPFR_RNDN);
  double closest = std::numeric_limits<double>::infinity();
  double closestArgument = 0.0;
  for (const double x : nearMultiplesOfHalfPi().arguments) {
    // |x - k pi/2| = |x 2/pi - k| pi/2, the product exact to 2^-300 of it.
    mpfr_mul_d(quotient.v, twoOverPi.v, x, MPFR_RNDN);
    Exact distance(200);
    mpfr_frac(quotient.v, quotient.v, MPFR_RNDN);
    mpfr_abs(quotient.v, quotient.v, MPFR_RNDN);
    if (mpfr_cmp_d(quotient.v, 0.5) > 0) {
      mpfr_ui_sub(quotient.v, 1, quotient.v, MPFR_RNDN);
    }
    mpfr_mul(distance.v, quotient.v, halfPi.v, MPFR_RNDN);
    const double d = mpfr_get_d(distance.v, MPFR_RNDN);
    if (d < closest) {
      closest = d;
      closestArgument = std::fabs(x);
    }
  }
  EXPECT_GT(closest, 0x1p-61);
  EXPECT_EQ(closestArgument, std::ldexp(6381956970095103.0, 797))
      << bitsAndValue(closestArgument) << " at 2^" << std::log2(closest);
}

// The exact path's value before its rounding against MPFR, within the bound derived in
// maths/sine/sine_accurate.cpp: where its series converge slowest (reduced arguments near pi/4 on
// either side, in several binades), where the reduction cancels most (the doubles nearest a
// multiple of pi/2 in every binade, the largest double) and anywhere (random arguments of every
// binade). A shorter series, a narrower window of 2/pi or a wrong word of a constant shows here
// long before it misrounds a result.
TEST(ExactSinePath, FixedPointValueLiesWithinItsDerivedBound) {
  std::vector<double> arguments = {std::numeric_limits<double>::max(), 0x1p-26, 0.5, 1.0};
  for (const double x : NEAR_QUARTER_PI) {
    for (const double scale : {1.0, 3.0, 5.0, 7.0, 0x1p20, 0x1p40}) {
      arguments.push_back(x * scale);
    }
  }
  for (const ArgumentSet& set : {nearMultiplesOfHalfPi(), randomInEveryBinade()}) {
    for (const double x : set.arguments) {
      if (std::isfinite(x) && std::fabs(x) >= 0x1p-26) {
        arguments.push_back(x);
      }
    }
  }
  Exact sine(700);
  Exact value(700);
  mpz_t limbs;
  mpz_init(limbs);
  double worst = 0.0;
  for (const double x : arguments) {
    const FixedPointSine y = fixedPointSine(x);
    mpz_import(limbs, fixed_point::FRACTION_LIMBS, -1, sizeof(fixed_point::Limb), 0, 0,
               y.magnitude.limb);
    mpfr_set_z_2exp(value.v, limbs, -32 * fixed_point::FRACTION_LIMBS, MPFR_RNDN);  // exact
    mpfr_set_d(sine.v, x, MPFR_RNDN);
    mpfr_sin(sine.v, sine.v, MPFR_RNDN);
    ASSERT_EQ(y.negative, mpfr_sgn(sine.v) < 0) << bitsAndValue(x);
    mpfr_abs(sine.v, sine.v, MPFR_RNDN);
    mpfr_sub(value.v, value.v, sine.v, MPFR_RNDN);
    const double error = std::fabs(mpfr_get_d(value.v, MPFR_RNDN));
    EXPECT_LT(error, FIXED_POINT_SINE_ERROR)
        << bitsAndValue(x) << ": 2^" << std::log2(error) << " from the exact sine";
    worst = std::fmax(worst, error);
  }
  mpz_clear(limbs);
  std::printf("exact path: %zu arguments, the largest error %.2f x 2^-256 (bound %.2f)\n",
              arguments.size(), std::ldexp(worst, 256), std::ldexp(FIXED_POINT_SINE_ERROR, 256));
}

}  // namespace
