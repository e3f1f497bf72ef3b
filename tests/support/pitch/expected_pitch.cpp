#include "tests/support/pitch/expected_pitch.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "tests/support/sine/double_bits.h"

std::vector<ExpectedPitchSet> readExpectedPitch(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error(path + ": cannot read");
  }
  std::vector<ExpectedPitchSet> sets;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (line.rfind("= ", 0) == 0) {
      sets.push_back({line.substr(2), {}});
      continue;
    }
    const auto malformed = [&] {
      return std::runtime_error(path + ":" + std::to_string(number) + ": not a set's line");
    };
    if (sets.empty() || (line.size() + 1) % 17 != 0) {
      throw malformed();
    }
    std::vector<double> values;
    for (std::size_t at = 0; at < line.size(); at += 17) {
      std::uint64_t bits = 0;
      int used = 0;
      if (std::sscanf(line.c_str() + at, "%16" SCNx64 "%n", &bits, &used) != 1 || used != 16 ||
          (at + 16 < line.size() && line[at + 16] != ' ')) {
        throw malformed();
      }
      values.push_back(doubleOf(bits));
    }
    sets.back().cases.push_back(values);
  }
  return sets;
}

void writeExpectedPitch(std::ostream& out, const std::vector<ExpectedPitchSet>& sets) {
  for (const ExpectedPitchSet& set : sets) {
    out << "= " << set.name << "\n";
    for (const std::vector<double>& values : set.cases) {
      for (std::size_t i = 0; i < values.size(); ++i) {
        char word[24];
        std::snprintf(word, sizeof word, "%s%016" PRIx64, i == 0 ? "" : " ", bitsOf(values[i]));
        out << word;
      }
      out << "\n";
    }
  }
}

const ExpectedPitchSet& pitchSet(const std::vector<ExpectedPitchSet>& sets,
                                 const std::string& name) {
  for (const ExpectedPitchSet& set : sets) {
    if (set.name == name) {
      return set;
    }
  }
  throw std::runtime_error("no set \"" + name + "\" in the expected pitch file");
}
