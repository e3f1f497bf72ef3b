// Writes the file of expected sines from MPFR, and reports how hard its sets are: for each set
// the sine nearest to a rounding midpoint, in bits after the rounding bit.
//
//   expected_sines_generator FILE
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/sine/double_bits.h"
#include "tests/support/sine/mpfr_expected_sines.h"
#include "tests/support/sine/mpfr_sine.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: expected_sines_generator FILE\n";
    return 2;
  }
  const std::vector<ExpectedSet> sets = mpfrExpectedSines();
  const std::string partial = std::string(argv[1]) + ".partial";
  std::ofstream out(partial);
  out << "# The correctly rounded sine (to nearest) of each argument, from MPFR, as bit patterns.\n"
         "# Written by expected_sines_generator: cmake --build --preset native --target "
         "expected_sines\n";
  writeExpectedSines(out, sets);
  out.close();
  if (!out || std::rename(partial.c_str(), argv[1]) != 0) {
    std::cerr << "expected_sines_generator: " << argv[1] << ": cannot write\n";
    return 1;
  }
  for (const ExpectedSet& set : sets) {
    double hardest = 0.5;
    double at = 0.0;
    for (const ExpectedSine& c : set.cases) {
      const double distance = std::isfinite(c.argument) ? midpointDistance(c.argument) : 0.5;
      if (distance < hardest) {
        hardest = distance;
        at = c.argument;
      }
    }
    std::cout << set.name << ": " << set.cases.size()
              << " arguments; nearest a midpoint: " << bitsAndValue(at) << ", "
              << -std::log2(hardest) - 1.0 << " bits equal after the rounding bit\n";
  }
  return 0;
}
