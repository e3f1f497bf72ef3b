// The tool's level conversion: 10^(decibels / 20), the amplitude ratio of a level in decibels, from
// the module's own arithmetic and tables alone, so that the same level gives the same bits on every
// system and processor (a maths library's pow differs between versions).
//
// decibels / 20 is taken exactly, not rounded. The result lies within 2^-73 of 10^(decibels / 20)
// in proportion before its one rounding to nearest: within 1/2 + 2^-20 ulp, and correctly rounded
// wherever 10^(decibels / 20) is farther than that from a midpoint between two doubles (never
// exactly on one: the ratio is a power of ten or irrational). Below 2^-1022 (levels below -6153
// dB) the result is rounded twice, to 53 bits and then to the subnormal's: within 1 ulp. From
// about 6165.09 dB it is +infinity, below about -6472.14 dB +0. The caller runs with round to
// nearest and without flush-to-zero or denormals-are-zero; the decibels are finite.
#pragma once

// [any thread] No allocation, no lock, no system call, no errno.
double amplitudeRatio(double decibels);
