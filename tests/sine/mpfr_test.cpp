// The module's sine against MPFR's correctly rounded one over every argument set, and the
// committed file of expected sines against what MPFR gives now, so that it cannot drift from the
// sets that generate it. Native builds only.
#include <gtest/gtest.h>

#include "maths/sine/sine.h"
#include "tests/sine/expected_sines_path.h"
#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_expected_sines.h"
#include "tests/support/sine/mpfr_sine.h"

namespace {

const std::vector<ExpectedSet>& generated() {
  static const std::vector<ExpectedSet> sets = mpfrExpectedSines();
  return sets;
}

TEST(SineAgainstMpfr, EveryArgumentSetIsCorrectlyRounded) {
  for (const ExpectedSet& set : generated()) {
    int wrong = 0;
    for (const ExpectedSine& c : set.cases) {
      const double y = sine(c.argument);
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

TEST(ExpectedSinesFile, HoldsWhatMpfrGivesForTheArgumentSets) {
  const std::vector<ExpectedSet>& committed = committedExpectedSines();
  const std::vector<ExpectedSet>& fresh = generated();
  const char* regenerate = "regenerate it: cmake --build --preset native --target expected_sines";
  ASSERT_EQ(committed.size(), fresh.size()) << regenerate;
  for (std::size_t s = 0; s < fresh.size(); ++s) {
    ASSERT_EQ(committed[s].name, fresh[s].name) << regenerate;
    ASSERT_EQ(committed[s].cases.size(), fresh[s].cases.size())
        << fresh[s].name << "; " << regenerate;
    for (std::size_t i = 0; i < fresh[s].cases.size(); ++i) {
      const ExpectedSine& mine = committed[s].cases[i];
      const ExpectedSine& theirs = fresh[s].cases[i];
      ASSERT_EQ(bitsOf(mine.argument), bitsOf(theirs.argument))
          << fresh[s].name << " case " << i << "; " << regenerate;
      // A NaN's bits are the platform's: MPFR's NaN is negative on x86, positive on AArch64.
      ASSERT_TRUE(sameSine(mine.sine, theirs.sine))
          << fresh[s].name << " case " << i << ", sine of " << bitsAndValue(theirs.argument) << ": "
          << bitsAndValue(mine.sine) << " in the file, " << bitsAndValue(theirs.sine)
          << " from MPFR; " << regenerate;
    }
  }
}

}  // namespace
