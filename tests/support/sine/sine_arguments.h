// The arguments at which the sine is checked, in named sets: where the module evaluates it, where
// it is hardest to reduce, where it is hardest to round, and everywhere else.
// Native builds only: the sets are generated with MPFR.
#pragma once

#include <string>
#include <vector>

struct ArgumentSet {
  std::string name;
  std::vector<double> arguments;
};

// The formulas' arguments (plain sine of a block, of a value pin, the modulator and the carrier of
// FM, in their order of operations) over a table of frequencies, rates and counters that spans the
// signed 32-bit count.
ArgumentSet formulaArguments();

// In every binade from 1 up to the largest double, the doubles x for which x * 2 / pi lies
// closest to an integer, found from the continued fraction of (2 / pi) scaled to the binade.
ArgumentSet nearMultiplesOfHalfPi();

// Arguments whose sine lies within a tiny fraction of an ulp of the midpoint between two doubles.
ArgumentSet nearRoundingMidpoints();

// Random doubles in every binade, subnormal ones included, of both signs (a fixed seed).
ArgumentSet randomInEveryBinade();

// Zeros, subnormals, the smallest normal, the largest double, infinities and NaN.
ArgumentSet specialValues();

// All of the above, in this order.
std::vector<ArgumentSet> sineArgumentSets();
