// The module's sine against MPFR's correctly rounded one over every argument set. Native builds
// only.
#include <gtest/gtest.h>

#include "maths/sine/sine.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_expected_sines.h"
#include "tests/support/sine/mpfr_sine.h"

namespace {

const std::vector<ExpectedSet>& generated() {
  // The static is filled on the first call and kept until the program ends, so mpfrExpectedSines
  // runs once and the returned reference stays valid for the whole test.
  static const std::vector<ExpectedSet> sets = mpfrExpectedSines();
  return sets;
}

TEST(SineAgainstMpfr, EveryArgumentSetIsCorrectlyRounded) {
  for (const ExpectedSet& set : generated()) {
    int wrong = 0;
    for (const ExpectedSine& c : set.cases) {
      const double y = sine(c.argument);
      // The && raises wrong only for a mismatch, and the limit applies within one set: the tenth
      // mismatch is still described, the eleventh is only counted and shows up in the total below.
      if (!sameSine(y, c.sine) && ++wrong <= 10) {
        ADD_FAILURE() << set.name << ": sine(" << bitsAndValue(c.argument) << ") is "
                      << bitsAndValue(y) << ", " << sineErrorInUlps(c.argument, y)
                      << " ulp from the exact sine; correctly rounded " << bitsAndValue(c.sine)
                      << ", " << sineErrorInUlps(c.argument, c.sine) << " ulp";
      }
    }
    EXPECT_EQ(wrong, 0) << "wrong sines in \"" << set.name << "\" of " << set.cases.size();
  }
}

}  // namespace
