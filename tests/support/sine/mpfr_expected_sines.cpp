/*
 * Pairs each argument with mpfrSine() of it, keeping the order of sets and arguments, so the
 * result can be compared entry by entry.
 */
#include "tests/support/sine/mpfr_expected_sines.h"

#include "tests/support/sine/mpfr_sine.h"
#include "tests/support/sine/sine_arguments.h"

std::vector<ExpectedSet> mpfrExpectedSines() {
  std::vector<ExpectedSet> sets;
  for (const ArgumentSet& arguments : sineArgumentSets()) {
    ExpectedSet set{arguments.name, {}};
    for (const double x : arguments.arguments) {
      set.cases.push_back({x, mpfrSine(x)});
    }
    sets.push_back(std::move(set));
  }
  return sets;
}
