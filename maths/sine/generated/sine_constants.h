// Constants of the sine's fast path (maths/sine/detail/sine_kernel.h).
// Written from MPFR by sine_tables_generator (tests/generators), not by hand:
//   cmake --build --preset native --target sine_tables
#pragma once

// clang-format off
// pi/2 = HALF_PI_0 + HALF_PI_1 + HALF_PI_2 to within 2^-163: each the double nearest to what
// the previous leave.
inline constexpr double HALF_PI_0 = 0x1.921fb54442d18p+0;
inline constexpr double HALF_PI_1 = 0x1.1a62633145c07p-54;
inline constexpr double HALF_PI_2 = -0x1.f1976b7ed8fbcp-110;
// 2/pi, the double nearest (within 2^-54 of it in proportion).
inline constexpr double INVERSE_HALF_PI = 0x1.45f306dc9c883p-1;

// The Taylor coefficients (-1)^j / (2j+1)! of sin r and (-1)^j / (2j)! of cos r. The leading
// ones in double-double, the double nearest and the double nearest to the rest (within 2^-106
// of the coefficient in proportion); the tails' the double nearest (within 2^-53).
inline constexpr double SIN3[2] = {-0x1.5555555555555p-3, -0x1.5555555555555p-57};
inline constexpr double SIN5[2] = {0x1.1111111111111p-7, 0x1.1111111111111p-63};
inline constexpr double SIN7[2] = {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73};
inline constexpr double SIN9[2] = {0x1.71de3a556c734p-19, -0x1.c154f8ddc6cp-73};
inline constexpr double SIN_TAIL[] = {  // 1 / n! with its sign, for n = 11, 13, ... 21
    -0x1.ae64567f544e4p-26,  // 11
    0x1.6124613a86d09p-33,  // 13
    -0x1.ae7f3e733b81fp-41,  // 15
    0x1.952c77030ad4ap-49,  // 17
    -0x1.2f49b46814157p-57,  // 19
    0x1.71b8ef6dcf572p-66,  // 21
};
inline constexpr double COS2[2] = {-0x1p-1, 0x0p+0};
inline constexpr double COS4[2] = {0x1.5555555555555p-5, 0x1.5555555555555p-59};
inline constexpr double COS6[2] = {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65};
inline constexpr double COS8[2] = {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76};
inline constexpr double COS_TAIL[] = {  // 1 / n! with its sign, for n = 10, 12, ... 22
    -0x1.27e4fb7789f5cp-22,  // 10
    0x1.1eed8eff8d898p-29,  // 12
    -0x1.93974a8c07c9dp-37,  // 14
    0x1.ae7f3e733b81fp-45,  // 16
    -0x1.6827863b97d97p-53,  // 18
    0x1.e542ba4020225p-62,  // 20
    -0x1.0ce396db7f853p-70,  // 22
};
// clang-format on
