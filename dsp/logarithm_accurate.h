// The logarithm of the rare arguments whose fast result the fast path cannot round with
// certainty: an atanh series in 256-bit fixed point.
#pragma once

// Any thread: no allocation, no lock, no system call. ln(x) correctly rounded to nearest (see
// logarithm_accurate.cpp for the residual risk), for a positive finite x.
double accurateLogarithm(double x);
