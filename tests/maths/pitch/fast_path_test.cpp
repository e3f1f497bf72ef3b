// Natively: the fast paths of the logarithm and the cent power stay within the error bounds their
// rounding tests use, against MPFR, at random arguments over their ranges and at every argument
// of the committed file, and the level conversion's double-double within its bound; the largest
// share of the bound met is printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "maths/pitch/detail/cent_power_fast_path.h"
#include "maths/pitch/detail/level_path.h"
#include "maths/pitch/detail/logarithm_fast_path.h"
#include "tests/maths/pitch/expected_pitch_path.h"
#include "tests/support/pitch/mpfr_pitch.h"
#include "tests/support/pitch/pitch_steps.h"
#include "tests/support/sine/double_bits.h"

namespace {

struct BoundCheck {
  double largestShare = 0.0;
  double at = 0.0;
  int outside = 0;

  void add(double argument, double error, double bound) {
    const double share = error / bound;
    if (share > largestShare) {
      largestShare = share;
      at = argument;
    }
    if (!(error < bound) && ++outside <= 10) {
      ADD_FAILURE() << "at " << bitsAndValue(argument) << " the error " << error
                    << " reaches the bound " << bound;
    }
  }
  void report(const char* what) const {
    std::printf("%s: largest error %.3g of the bound, at %s\n", what, largestShare,
                bitsAndValue(at).c_str());
    EXPECT_EQ(outside, 0);
  }
};

std::vector<double> fileArguments(const char* prefix) {
  std::vector<double> arguments;
  for (const ExpectedPitchSet& set : committedExpectedPitch()) {
    if (set.name.rfind(prefix, 0) == 0) {
      for (const std::vector<double>& c : set.cases) {
        arguments.push_back(c[0]);
      }
    }
  }
  return arguments;
}

TEST(LogarithmFastPath, StaysWithinItsBound) {
  std::vector<double> arguments = fileArguments(LOGARITHM_SETS);
  std::mt19937_64 random(201);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = random() % 0x7FF0000000000000u;
    arguments.push_back(doubleOf(bits == 0 ? 1 : bits));
    // Next to 1, where the result is smallest against r^3.
    arguments.push_back(1.0 + (static_cast<double>(random() >> 11) * 0x1p-53 - 0.5) * 0x1p-5);
  }
  BoundCheck check;
  for (const double x : arguments) {
    const logarithm_fast_path::Result fast = logarithm_fast_path::evaluate(x);
    if (x != 1.0) {
      check.add(x, logError(x, fast.value.hi, fast.value.lo), fast.bound);
    }
  }
  check.report("logarithm");
}

TEST(CentPowerFastPath, StaysWithinItsBound) {
  std::vector<double> arguments = fileArguments(CENT_POWER_SETS);
  std::mt19937_64 random(202);
  for (int i = 0; i < 100000; ++i) {
    arguments.push_back(static_cast<double>(random() >> 11) * 0x1p-53 * 102.0 - 51.0);
  }
  BoundCheck check;
  for (const double c : arguments) {
    const cent_power_fast_path::Result fast = cent_power_fast_path::evaluate(c);
    check.add(c, powError(iface::CENT_RATIO, c, fast.value.hi, fast.value.lo), fast.bound);
  }
  check.report("cent power");
}

// Levels over the whole range the conversion evaluates, and small ones, where x is smallest and
// the reduction takes the table's first cells.
TEST(LevelPath, StaysWithinItsBound) {
  std::mt19937_64 random(203);
  std::vector<double> levels;
  for (int i = 0; i < 100000; ++i) {
    const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
    levels.push_back((unit * 2.0 - 1.0) * level_path::LEVEL_LIMIT);
    const double magnitude =
        doubleOf(bitsOf(0x1p-60) + random() % (bitsOf(16.0) - bitsOf(0x1p-60)));
    levels.push_back(random() % 2 == 0 ? magnitude : -magnitude);
  }
  BoundCheck check;
  for (const double d : levels) {
    const level_path::Result path = level_path::evaluate(d);
    check.add(d, amplitudeRatioError(d, path.k, path.value.hi, path.value.lo), path.bound);
  }
  check.report("level");
}

}  // namespace
