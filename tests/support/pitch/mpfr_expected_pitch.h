// The sets of the file of expected pitch values, computed natively from MPFR: their arguments
// (fixed, searched or drawn from fixed seeds, with no libm call, so the same on every machine) and
// the correctly rounded values.
#pragma once

#include <vector>

#include "tests/support/pitch/expected_pitch.h"

std::vector<ExpectedPitchSet> mpfrExpectedPitch();
