// The module's sine: sin(x) correctly rounded to nearest for every finite double.
//
// The result is the double nearest to the exact sine of x, so it is the same in every build and on
// every instruction set. An infinite or NaN x gives NaN and raises nothing. The caller runs with
// round to nearest and without flush-to-zero or denormals-are-zero, as every entry of the module
// sets them.
#pragma once

// [any thread] No allocation, no lock, no system call, no errno.
double sine(double x);
