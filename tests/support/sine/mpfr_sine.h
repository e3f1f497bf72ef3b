// The correctly rounded sine from MPFR, and the measures that show a result against it.
// Native builds only: MPFR is not available to the Win32 build.
#pragma once

// sin(x) rounded to nearest, subnormal results included; NaN for an infinite or NaN x.
double mpfrSine(double x);

// The error of y as an approximation of sin(x), in units in the last place of the correctly
// rounded result: at most 0.5 exactly when y is correctly rounded to nearest.
double sineErrorInUlps(double x, double y);

// How close sin(x) lies to the midpoint between the two doubles around it, as a fraction of
// their distance (0 on the midpoint, 0.5 on a double); -log2 of it counts the bits after the
// rounding bit that repeat the rounding bit's complement.
double midpointDistance(double x);
