// Constants of the sine's exact path (maths/sine/sine_accurate.cpp).
// Written from MPFR by sine_tables_generator (tests/generators), not by hand:
//   cmake --build --preset native --target sine_tables
#pragma once

#include <cstdint>

// clang-format off
// 2/pi = 0.A2F9836E 4E441529 ... in hexadecimal: word i holds bits 32 i + 1 to 32 i + 32 after
// the point, truncated (exact bits, no rounding). The largest double, 2^971 times its integer
// significand, takes words 30 to 40; words 41 to 47 spare.
inline constexpr int TWO_OVER_PI_WORDS = 48;
inline constexpr std::uint32_t TWO_OVER_PI[TWO_OVER_PI_WORDS] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041,
    0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C,
    0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D,
    0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
    0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D, 0xA9E39161, 0x5EE61B08,
    0x6599855F, 0x14A06840, 0x8DFFD880, 0x4D732731, 0x06061556, 0xCA73A8C9,
};
// pi/2 in fixed point: its 256 bits after the point, truncated (below it by less than 2^-256),
// least significant limb first, then its integer part 1 as the top limb.
inline constexpr std::uint32_t HALF_PI_LIMBS[9] = {
    0x76273644, 0x04177D4C, 0x14CF98E8, 0x52049C11, 0x01B839A2, 0x898CC517,
    0x42D18469, 0x921FB544, 0x00000001,
};
// clang-format on
