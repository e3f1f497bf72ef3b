// The module's sine at every argument of the committed file gives the file's bits: in the Win32
// build under Wine as natively.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "maths/sine/sine.h"
#include "tests/maths/sine/expected_sines_path.h"
#include "tests/support/sine/double_bits.h"

namespace {

TEST(SineAgainstTheExpectedFile, EveryArgumentGivesTheCorrectlyRoundedBits) {
  const std::vector<ExpectedSet>& sets = committedExpectedSines();
  ASSERT_FALSE(sets.empty());
  for (const ExpectedSet& set : sets) {
    ASSERT_FALSE(set.cases.empty()) << set.name;
    int wrong = 0;
    for (const ExpectedSine& c : set.cases) {
      const double y = sine(c.argument);
      if (!sameSine(y, c.sine) && ++wrong <= 10) {
        ADD_FAILURE() << set.name << ": sine(" << bitsAndValue(c.argument) << ") is "
                      << bitsAndValue(y) << ", correctly rounded " << bitsAndValue(c.sine);
      }
    }
    EXPECT_EQ(wrong, 0) << "wrong sines in \"" << set.name << "\" of " << set.cases.size();
  }
}

// Inexact is the sine's to raise, and underflow with it for a tiny result; nothing else.
TEST(SineAgainstTheExpectedFile, FiniteArgumentsRaiseNoInvalidDivisionOrOverflow) {
  for (const ExpectedSet& set : committedExpectedSines()) {
    for (const ExpectedSine& c : set.cases) {
      if (!std::isfinite(c.argument)) {
        continue;
      }
      std::feclearexcept(FE_ALL_EXCEPT);
      const double y = sine(c.argument);
      const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
      ASSERT_EQ(raised, 0) << "sine(" << bitsAndValue(c.argument) << ") = " << bitsAndValue(y);
    }
  }
}

}  // namespace
