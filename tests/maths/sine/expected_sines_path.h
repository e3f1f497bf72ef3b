// The committed file of expected sines, read by the tests of every build.
#pragma once

#include <vector>

#include "tests/support/sine/expected_sines.h"

// The file's sets, read once per test program.
inline const std::vector<ExpectedSet>& committedExpectedSines() {
  static const std::vector<ExpectedSet> sets = readExpectedSines(QUORVANEL_EXPECTED_SINES);
  return sets;
}
