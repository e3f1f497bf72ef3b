// Zeros, tiny arguments, infinities and NaN, checked from facts rather than a reference.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "maths/sine/sine.h"
#include "tests/support/sine/double_bits.h"

namespace {

using limits = std::numeric_limits<double>;

TEST(SineOfSpecialValues, ZerosKeepTheirSign) {
  EXPECT_EQ(bitsOf(sine(0.0)), bitsOf(0.0));
  EXPECT_EQ(bitsOf(sine(-0.0)), bitsOf(-0.0));
}

// Below 2^-26, x - sin(x) < x^3 / 6 is less than half the spacing of the doubles below x, so x is
// its own correctly rounded sine: subnormals, the smallest normal and the top of that range alike.
TEST(SineOfSpecialValues, TinyArgumentsAreTheirOwnSine) {
  const double tiny[] = {limits::denorm_min(),
                         3 * limits::denorm_min(),
                         limits::min() - limits::denorm_min(),
                         limits::min(),
                         1.0e-300,
                         std::ldexp(1.0, -500),
                         std::nextafter(std::ldexp(1.0, -26), 0.0)};
  for (const double x : tiny) {
    for (const double argument : {x, -x}) {
      EXPECT_EQ(bitsOf(sine(argument)), bitsOf(argument)) << bitsAndValue(argument);
    }
  }
}

TEST(SineOfSpecialValues, InfinitiesAndNaNGiveNaNAndRaiseNothing) {
  const double arguments[] = {limits::infinity(), -limits::infinity(), limits::quiet_NaN(),
                              -limits::quiet_NaN(), doubleOf(0x7FF8000000C0FFEEull)};
  for (const double x : arguments) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double y = sine(x);
    const int raised = std::fetestexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(std::isnan(y)) << bitsAndValue(x) << " gives " << bitsAndValue(y);
    EXPECT_EQ(raised, 0) << bitsAndValue(x) << " raises " << raised;
  }
}

}  // namespace
