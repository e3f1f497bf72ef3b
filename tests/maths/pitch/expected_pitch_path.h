// The committed file of expected pitch values, read by the tests of every build.
#pragma once

#include <vector>

#include "tests/support/pitch/expected_pitch.h"

// The file's sets, read once per test program.
inline const std::vector<ExpectedPitchSet>& committedExpectedPitch() {
  static const std::vector<ExpectedPitchSet> sets = readExpectedPitch(QUORVANEL_EXPECTED_PITCH);
  return sets;
}
