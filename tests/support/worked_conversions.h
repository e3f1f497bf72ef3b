// Worked values of the conversion into integer elements: truncation toward zero, saturation at the
// type's limits, 0 for NaN.
#pragma once

#include <cstdint>
#include <limits>

struct WorkedIntegerElement {
  double value;
  std::int32_t i32;
  std::int16_t i16;
};

inline constexpr WorkedIntegerElement WORKED_INTEGER_ELEMENTS[] = {
    {-2.9, -2, -2},
    {2.9, 2, 2},
    {-0.0, 0, 0},
    {32767.9, 32767, 32767},
    {32768.0, 32768, 32767},
    {40000.7, 40000, 32767},
    {-32768.9, -32768, -32768},
    {-32769.0, -32769, -32768},
    {2147483647.9, 2147483647, 32767},
    {-2147483648.9, -2147483647 - 1, -32768},
    {3.0e9, 2147483647, 32767},
    {-3.0e9, -2147483647 - 1, -32768},
    {std::numeric_limits<double>::infinity(), 2147483647, 32767},
    {-std::numeric_limits<double>::infinity(), -2147483647 - 1, -32768},
    {std::numeric_limits<double>::quiet_NaN(), 0, 0},
};
