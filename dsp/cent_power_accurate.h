// CENT_RATIO^c for the rare c whose fast result the fast path cannot round with certainty: the
// exponential series in 256-bit fixed point.
#pragma once

// Any thread: no allocation, no lock, no system call. CENT_RATIO^c correctly rounded to nearest
// (see cent_power_accurate.cpp for the residual risk), for |c| <= 51.
double accurateCentPower(double c);
