// The worked values of the frequency-to-pitch conversion, as plain numbers: the triple of each
// frequency, with cents known to half a unit in the last digit shown.
#pragma once

#include "tests/interface/values.h"

struct WorkedTriple {
  double frequency;
  double octave;
  double semitone;
  double cents;
  double centsDigits;  // half a unit in the last digit shown
};

// The first and the last row are the two bounds of the frequency setter.
inline constexpr WorkedTriple WORKED_TRIPLES[] = {
    {iface::FREQUENCY_MIN, -11, 0, 1.4e-9, 5e-11},
    {1000.0, 5, 11, 21.30948536, 5e-9},
    {466.1637615180899, 4, 10, -7.7e-12, 5e-14},
    {880.0, 5, 9, -9.2e-11, 5e-13},
    {261.6255653005986, 4, 0, 6.9e-11, 5e-13},
    {100.0, 2, 7, 34.9957715, 5e-8},
    {27.5, 0, 9, 3.7e-10, 5e-12},
    {20.0, 0, 3, 48.68205764, 5e-9},
    {10000.0, 9, 3, 7.623199229, 5e-10},
    {iface::FREQUENCY_MAX, 9, 11, 49.99989656, 5e-9},
};

// How far another logarithm or power function may move the last digits of cents.
inline constexpr double LIBM_DRIFT = 1e-12;
