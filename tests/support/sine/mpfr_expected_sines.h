// The expected sines as MPFR gives them now, over every argument set: what the committed file
// must hold. Native builds only.
#pragma once

#include <vector>

#include "tests/support/sine/expected_sines.h"

std::vector<ExpectedSet> mpfrExpectedSines();
