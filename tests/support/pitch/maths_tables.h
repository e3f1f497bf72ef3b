// The tables and constants of the module's logarithm and powers, written from MPFR: the text of
// dsp/logarithm_table.h and dsp/power_table.h. Native builds only.
#pragma once

#include <string>

std::string logarithmTableSource();
std::string powerTableSource();
