// The tables and constants of the module's logarithm and powers, written from MPFR: the text of
// maths/pitch/generated/logarithm_table.h and maths/pitch/generated/power_table.h. Native builds
// only.
#pragma once

#include <string>

std::string logarithmTableSource();
std::string powerTableSource();
