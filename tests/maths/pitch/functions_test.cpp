// The module's logarithm and powers at every argument of the committed file give the file's bits:
// in the Win32 build under Wine as natively.
#include <gtest/gtest.h>

#include <cfenv>
#include <string>

#include "maths/pitch/logarithm.h"
#include "maths/pitch/power.h"
#include "tests/maths/pitch/expected_pitch_path.h"
#include "tests/support/sine/double_bits.h"

namespace {

bool startsWith(const std::string& name, const char* prefix) {
  return name.rfind(prefix, 0) == 0;
}

// Each case of the set holds an argument and the expected value.
template <typename Function>
void expectEveryCase(const ExpectedPitchSet& set, Function function) {
  ASSERT_FALSE(set.cases.empty()) << set.name;
  int wrong = 0;
  for (const std::vector<double>& c : set.cases) {
    const double y = function(c[0]);
    if (bitsOf(y) != bitsOf(c[1]) && ++wrong <= 10) {
      ADD_FAILURE() << set.name << ": at " << bitsAndValue(c[0]) << " gives " << bitsAndValue(y)
                    << ", correctly rounded " << bitsAndValue(c[1]);
    }
  }
  EXPECT_EQ(wrong, 0) << "wrong values in \"" << set.name << "\" of " << set.cases.size();
}

TEST(LogarithmAgainstTheExpectedFile, EveryArgumentGivesTheCorrectlyRoundedBits) {
  int sets = 0;
  for (const ExpectedPitchSet& set : committedExpectedPitch()) {
    if (startsWith(set.name, LOGARITHM_SETS)) {
      ++sets;
      expectEveryCase(set, logarithm);
    }
  }
  EXPECT_GE(sets, 7);
}

TEST(PowersAgainstTheExpectedFile, EveryExponentGivesTheCorrectlyRoundedBits) {
  int sets = 0;
  for (const ExpectedPitchSet& set : committedExpectedPitch()) {
    if (startsWith(set.name, CENT_POWER_SETS)) {
      ++sets;
      expectEveryCase(set, centPower);
    }
  }
  EXPECT_GE(sets, 5);
  expectEveryCase(pitchSet(committedExpectedPitch(), SEMITONE_POWERS_SET),
                  [](double n) { return semitonePower(static_cast<int>(n)); });
  expectEveryCase(pitchSet(committedExpectedPitch(), POWERS_OF_TWO_SET),
                  [](double k) { return powerOfTwo(static_cast<int>(k)); });
}

// Inexact is theirs to raise, and underflow for a subnormal exponent; nothing else, not even from
// the fallbacks' arithmetic.
TEST(FunctionsAgainstTheExpectedFile, RaiseNoInvalidDivisionOrOverflow) {
  for (const ExpectedPitchSet& set : committedExpectedPitch()) {
    const bool isLogarithm = startsWith(set.name, LOGARITHM_SETS);
    if (!isLogarithm && !startsWith(set.name, CENT_POWER_SETS)) {
      continue;
    }
    for (const std::vector<double>& c : set.cases) {
      std::feclearexcept(FE_ALL_EXCEPT);
      const double y = isLogarithm ? logarithm(c[0]) : centPower(c[0]);
      const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
      ASSERT_EQ(raised, 0) << set.name << " at " << bitsAndValue(c[0]) << " = " << bitsAndValue(y);
    }
  }
}

}  // namespace
