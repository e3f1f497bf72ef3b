// The pitch maths' exact paths: the rare arguments whose fast result the fast path cannot round
// with certainty, evaluated in 256-bit fixed point.
#pragma once

// [any thread] No allocation, no lock, no system call. ln(x) correctly rounded to nearest (see
// logarithm_accurate.cpp for the residual risk), for a positive finite x: an atanh series.
double accurateLogarithm(double x);

// [any thread] No allocation, no lock, no system call. CENT_RATIO^c correctly rounded to nearest
// (see cent_power_accurate.cpp for the residual risk), for |c| <= 51: the exponential series.
double accurateCentPower(double c);
