// Writes the tables and constants of the module's logarithm and powers from MPFR.
//
//   pitch_tables_generator LOGARITHM_HEADER POWER_HEADER
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/pitch/maths_tables.h"

namespace {

bool write(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  std::ofstream out(partial);
  out << text;
  // Closing flushes the last of the text, so a failure there still shows in the test of out below
  // and the old header keeps its place.
  out.close();
  return out && std::rename(partial.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pitch_tables_generator LOGARITHM_HEADER POWER_HEADER\n";
    return 2;
  }
  try {
    // Both texts are built before the loop's first write, so an exception from either generator
    // leaves both headers as they were.
    for (const auto& [path, text] : {std::pair{std::string(argv[1]), logarithmTableSource()},
                                     std::pair{std::string(argv[2]), powerTableSource()}}) {
      if (!write(path, text)) {
        std::cerr << "pitch_tables_generator: " << path << ": cannot write\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "pitch_tables_generator: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
