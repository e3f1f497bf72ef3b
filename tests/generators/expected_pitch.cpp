// Writes the file of expected pitch values from MPFR, and reports how hard its searched sets are:
// for each, the value nearest a rounding midpoint, in bits after the rounding bit.
//
//   expected_pitch_generator FILE
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/pitch/mpfr_expected_pitch.h"
#include "tests/support/pitch/mpfr_pitch.h"
#include "tests/support/pitch/pitch_steps.h"
#include "tests/support/sine/double_bits.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: expected_pitch_generator FILE\n";
    return 2;
  }
  const std::vector<ExpectedPitchSet> sets = mpfrExpectedPitch();
  // Written beside the target and renamed over it once complete, so a failed run leaves any
  // earlier FILE as it was.
  const std::string partial = std::string(argv[1]) + ".partial";
  std::ofstream out(partial);
  out << "# Expected pitch values, each correctly rounded (to nearest) step by step, from MPFR, as "
         "bit\n"
         "# patterns. Written by expected_pitch_generator: cmake --build --preset native --target "
         "expected_pitch\n";
  writeExpectedPitch(out, sets);
  out.close();
  // Tested after close, which flushes the last buffered text and records a failure in the stream;
  // a failed open shows here too.
  if (!out || std::rename(partial.c_str(), argv[1]) != 0) {
    std::cerr << "expected_pitch_generator: " << argv[1] << ": cannot write\n";
    return 1;
  }
  for (const ExpectedPitchSet& set : sets) {
    // rfind from position 0 can match only at the start, so this is a prefix test.
    const bool logarithm = set.name.rfind(LOGARITHM_SETS, 0) == 0;
    const bool centPower = set.name.rfind(CENT_POWER_SETS, 0) == 0;
    if (!logarithm && !centPower) {
      std::cout << set.name << ": " << set.cases.size() << " cases\n";
      continue;
    }
    // 0.5 is the greatest distance from a midpoint and reports as 0 bits; a distance of 2^-11
    // reports as 11 - 1 = 10.
    double nearest = 0.5;
    double at = 0.0;
    for (const std::vector<double>& c : set.cases) {
      // The first number of a case is the function's argument: x for the logarithm, the exponent
      // of CENT_RATIO for the power. Each case here must hold at least that one.
      const double distance =
          logarithm ? logMidpointDistance(c[0]) : powMidpointDistance(iface::CENT_RATIO, c[0]);
      if (distance < nearest) {
        nearest = distance;
        at = c[0];
      }
    }
    std::cout << set.name << ": " << set.cases.size()
              << " cases; nearest a midpoint: " << bitsAndValue(at) << ", "
              << -std::log2(nearest) - 1.0 << " bits equal after the rounding bit\n";
  }
  return 0;
}
