/*
 * Reads and writes the sets as text. Values travel as bit patterns, never as decimals, so what is
 * written reads back as the same bits, signed zeros included.
 */
#include "tests/support/sine/expected_sines.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>

#include "tests/support/sine/double_bits.h"

std::vector<ExpectedSet> readExpectedSines(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error(path + ": cannot read");
  }
  std::vector<ExpectedSet> sets;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line.rfind("= ", 0) == 0) {
      sets.push_back({line.substr(2), {}});
      continue;
    }
    std::uint64_t argument = 0;
    std::uint64_t sine = 0;
    char end = 0;
    // Two 16-digit fields and a space make 33 characters. The %c catches anything left after the
    // second number, so exactly 2 conversions means the line ended there. An argument before the
    // first "= " line has no set to join and is rejected too.
    if (sets.empty() || line.size() != 33 ||
        std::sscanf(line.c_str(), "%16" SCNx64 " %16" SCNx64 "%c", &argument, &sine, &end) != 2) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not a set's line");
    }
    sets.back().cases.push_back({doubleOf(argument), doubleOf(sine)});
  }
  return sets;
}

void writeExpectedSines(std::ostream& out, const std::vector<ExpectedSet>& sets) {
  for (const ExpectedSet& set : sets) {
    out << "= " << set.name << "\n";
    for (const ExpectedSine& c : set.cases) {
      char line[40];
      std::snprintf(line, sizeof line, "%016" PRIx64 " %016" PRIx64 "\n", bitsOf(c.argument),
                    bitsOf(c.sine));
      out << line;
    }
  }
}

// Comparing bits tells 0.0 from -0.0, which == would not.
bool sameSine(double a, double b) {
  return bitsOf(a) == bitsOf(b) || (std::isnan(a) && std::isnan(b));
}
