// Constants of the sine shared by every block function's translation unit.
#pragma once

// For j = 0 ... 255, {sin hi, sin lo, cos hi, cos lo} of j pi / 128: hi the double nearest to the
// value, lo the double nearest to the rest, so that hi + lo is within 2^-106 of it in proportion.
// sin and cos of 0, pi/2, pi and 3 pi/2 are exactly 0, 1 and -1 with lo = 0.
// maths/sine/generated/sine_table.cpp is written from MPFR: cmake --build --preset native --target
// sine_tables
alignas(32) extern const double SINE_TABLE[256][4];
