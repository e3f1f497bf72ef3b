/*
 * Holds floorOf and ceilOf to the runtime's std::floor and std::ceil. One helper makes both
 * comparisons; one test feeds it hand-picked edge values, and another feeds it seeded random
 * values over the binades from 2^-1074 to 2^60, with their negatives, neighbours and halfway
 * points. NaN takes a separate path that asks only for some NaN.
 */
#include "maths/exact/rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The runtime's floor and ceiling are the reference: bit for bit, the sign of zero included.
void expectSameAsRuntime(double x) {
  SCOPED_TRACE(x);
  // Compared as integers because == takes 0.0 and -0.0 as equal: the ceiling of -0.3 is -0.0, and
  // a result of 0.0 has to fail.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(floorOf(x)), std::bit_cast<std::uint64_t>(std::floor(x)));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(ceilOf(x)), std::bit_cast<std::uint64_t>(std::ceil(x)));
}

TEST(Rounding, EdgesOfEveryKind) {
  // From here up doubles are at least 1 apart, so all are whole; just below they are 0.5 apart, so
  // whole - 0.5 is the largest with a fraction.
  const double whole = 4503599627370496.0;  // 2^52
  const double cases[] = {0.0,
                          -0.0,
                          0.3,
                          -0.3,
                          0.5,
                          -0.5,
                          0.7,
                          -0.7,
                          1.0,
                          -1.0,
                          1.5,
                          -1.5,
                          2.5,
                          -2.5,
                          std::nextafter(0.5, 0.0),
                          -std::nextafter(0.5, 0.0),
                          std::nextafter(1.0, 0.0),
                          -std::nextafter(1.0, 0.0),
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::min(),
                          -2147483648.5,
                          2147483647.5,
                          std::nextafter(whole, 0.0),
                          -std::nextafter(whole, 0.0),
                          whole - 0.5,
                          -(whole - 0.5),
                          whole,
                          -whole,
                          whole + 1.0,
                          -(whole + 1.0),
                          std::numeric_limits<double>::max(),
                          -std::numeric_limits<double>::max(),
                          infinity,
                          -infinity};
  for (double x : cases) {
    expectSameAsRuntime(x);
  }
}

TEST(Rounding, NotANumberStaysNotANumber) {
  EXPECT_TRUE(std::isnan(floorOf(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(ceilOf(-std::numeric_limits<double>::quiet_NaN())));
}

TEST(Rounding, RandomDoublesInEveryBinadeAndTheirNeighbours) {
  std::mt19937_64 bits(20261231);
  for (int exponent = -1074; exponent <= 60; ++exponent) {
    for (int i = 0; i < 64; ++i) {
      // The shift leaves 52 random bits, which fill the fraction exactly and give a significand in
      // [1, 2). Below exponent -1022 ldexp rounds it to the fewer bits of a subnormal.
      const double x = std::ldexp(1.0 + static_cast<double>(bits() >> 12) * 0x1p-52, exponent);
      // A whole number plus 0.5 is a halfway case, 2.7 giving 3.5; from 2^52 on the sum rounds
      // back to a whole number.
      for (double y : {x, -x, std::nextafter(x, 0.0), std::nextafter(-x, 0.0),
                       std::nearbyint(x) + 0.5, -(std::nearbyint(x) + 0.5)}) {
        expectSameAsRuntime(y);
      }
    }
  }
}

}  // namespace
