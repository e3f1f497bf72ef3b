// Writes the tables and constants of the module's logarithm and powers from MPFR.
//
//   pitch_tables_generator LOGARITHM_HEADER POWER_HEADER
#include <iostream>

#include "tests/generators/pitch_maths_tables.h"
#include "tests/generators/table_writing.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pitch_tables_generator LOGARITHM_HEADER POWER_HEADER\n";
    return 2;
  }
  return writeGeneratedFiles("pitch_tables_generator",
                             {{argv[1], logarithmTableSource}, {argv[2], powerTableSource}});
}
