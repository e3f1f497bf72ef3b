// Constants of the powers the pitch conversions take (maths/pitch/power.cpp) and of the
// tool's level conversion (maths/pitch/level.cpp).
// Written from MPFR by pitch_tables_generator (tests/generators), not by hand:
//   cmake --build --preset native --target pitch_tables
#pragma once

#include <cstdint>

// One value per line, as written.
// clang-format off
// SEMITONE_RATIO^n for n = SEMITONE_POWER_LOWEST ... SEMITONE_POWER_HIGHEST, correctly rounded
// to nearest (MPFR's pow of the double SEMITONE_RATIO). The range: the semitones from
// FREQUENCY_MAX (the lowest) and from FREQUENCY_MIN (the highest) up to 440 Hz, as the
// frequency-to-pitch conversion rounds them with a correctly rounded logarithm.
inline constexpr int SEMITONE_POWER_LOWEST = -62;
// The bound is inclusive, so the table needs 189 + 62 + 1 = 252 entries. semitonePower reads index
// n - SEMITONE_POWER_LOWEST without a range check: n = -62 takes index 0 and n = 189 index 251,
// the last. The array's length comes from its initialisers, not from these two bounds, so a bound
// changed alone still compiles, and a changed lowest one also shifts every power to another entry.
// SEMITONE_RATIO^189 is about 2^15.75 = 55109, which puts the lowest frequency near 440 / 55109 =
// 0.008 Hz; a wider frequency range needs a longer table.
inline constexpr int SEMITONE_POWER_HIGHEST = 189;
// The entry for n stands at index n + 62, so index 62 holds exactly 1. SEMITONE_RATIO is a double
// slightly above the twelfth root of 2, so whole octaves are not powers of two: n = 12 exceeds 2
// by 0xf0 = 240 units in the last place, and n = -12 falls short of 1/2. Twelve entries scaled by
// powers of two could therefore not replace the table. Nor could products of entries: n = 48
// exceeds 16 by 0x3c1 = 961 units, not 4 x 240 = 960, since each is rounded from its own exact
// power. Literals with fewer digits end in zeros.
inline constexpr double SEMITONE_POWERS[] = {
    0x1.c823e074eb886p-6,  // -62
    0x1.e3437e7100a43p-6,  // -61
    0x1.ffffffffff69ep-6,  // -60
    0x1.0f38f92d9748p-5,  // -59
    0x1.1f59ac3c7d1a9p-5,  // -58
    0x1.306fe0a31b1c9p-5,  // -57
    0x1.428a2f98d6d07p-5,  // -56
    0x1.55b8108f0e6a1p-5,  // -55
    0x1.6a09e667f35d4p-5,  // -54
    0x1.7f910d768c97bp-5,  // -53
    0x1.965fea53d67c8p-5,  // -52
    0x1.ae89f995accf9p-5,  // -51
    0x1.c823e074eba32p-5,  // -50
    0x1.e3437e7100c08p-5,  // -49
    0x1.ffffffffff87fp-5,  // -48
    0x1.0f38f92d9757ep-4,  // -47
    0x1.1f59ac3c7d2b6p-4,  // -46
    0x1.306fe0a31b2e6p-4,  // -45
    0x1.428a2f98d6e35p-4,  // -44
    0x1.55b8108f0e7e1p-4,  // -43
    0x1.6a09e667f3728p-4,  // -42
    0x1.7f910d768cae2p-4,  // -41
    0x1.965fea53d6946p-4,  // -40
    0x1.ae89f995ace8dp-4,  // -39
    0x1.c823e074ebbdep-4,  // -38
    0x1.e3437e7100dcep-4,  // -37
    0x1.ffffffffffa5fp-4,  // -36
    0x1.0f38f92d9767dp-3,  // -35
    0x1.1f59ac3c7d3c4p-3,  // -34
    0x1.306fe0a31b404p-3,  // -33
    0x1.428a2f98d6f64p-3,  // -32
    0x1.55b8108f0e922p-3,  // -31
    0x1.6a09e667f387bp-3,  // -30
    0x1.7f910d768cc4ap-3,  // -29
    0x1.965fea53d6ac3p-3,  // -28
    0x1.ae89f995ad021p-3,  // -27
    0x1.c823e074ebd8ap-3,  // -26
    0x1.e3437e7100f93p-3,  // -25
    0x1.ffffffffffc3fp-3,  // -24
    0x1.0f38f92d9777bp-2,  // -23
    0x1.1f59ac3c7d4d2p-2,  // -22
    0x1.306fe0a31b521p-2,  // -21
    0x1.428a2f98d7093p-2,  // -20
    0x1.55b8108f0ea62p-2,  // -19
    0x1.6a09e667f39cfp-2,  // -18
    0x1.7f910d768cdb2p-2,  // -17
    0x1.965fea53d6c4p-2,  // -16
    0x1.ae89f995ad1b4p-2,  // -15
    0x1.c823e074ebf36p-2,  // -14
    0x1.e3437e7101159p-2,  // -13
    0x1.ffffffffffe2p-2,  // -12
    0x1.0f38f92d9787ap-1,  // -11
    0x1.1f59ac3c7d5dfp-1,  // -10
    0x1.306fe0a31b63fp-1,  // -9
    0x1.428a2f98d71c1p-1,  // -8
    0x1.55b8108f0eba3p-1,  // -7
    0x1.6a09e667f3b23p-1,  // -6
    0x1.7f910d768cf1ap-1,  // -5
    0x1.965fea53d6dbdp-1,  // -4
    0x1.ae89f995ad348p-1,  // -3
    0x1.c823e074ec0e2p-1,  // -2
    0x1.e3437e710131ep-1,  // -1
    0x1p+0,  // 0
    0x1.0f38f92d97978p+0,  // 1
    0x1.1f59ac3c7d6edp+0,  // 2
    0x1.306fe0a31b75dp+0,  // 3
    0x1.428a2f98d72fp+0,  // 4
    0x1.55b8108f0ece4p+0,  // 5
    0x1.6a09e667f3c76p+0,  // 6
    0x1.7f910d768d082p+0,  // 7
    0x1.965fea53d6f3bp+0,  // 8
    0x1.ae89f995ad4dcp+0,  // 9
    0x1.c823e074ec28ep+0,  // 10
    0x1.e3437e71014e3p+0,  // 11
    0x1.00000000000fp+1,  // 12
    0x1.0f38f92d97a76p+1,  // 13
    0x1.1f59ac3c7d7fap+1,  // 14
    0x1.306fe0a31b87ap+1,  // 15
    0x1.428a2f98d741ep+1,  // 16
    0x1.55b8108f0ee24p+1,  // 17
    0x1.6a09e667f3dcap+1,  // 18
    0x1.7f910d768d1eap+1,  // 19
    0x1.965fea53d70b8p+1,  // 20
    0x1.ae89f995ad67p+1,  // 21
    0x1.c823e074ec43ap+1,  // 22
    0x1.e3437e71016a9p+1,  // 23
    0x1.00000000001ep+2,  // 24
    0x1.0f38f92d97b75p+2,  // 25
    0x1.1f59ac3c7d908p+2,  // 26
    0x1.306fe0a31b998p+2,  // 27
    0x1.428a2f98d754dp+2,  // 28
    0x1.55b8108f0ef65p+2,  // 29
    0x1.6a09e667f3f1ep+2,  // 30
    0x1.7f910d768d351p+2,  // 31
    0x1.965fea53d7235p+2,  // 32
    0x1.ae89f995ad804p+2,  // 33
    0x1.c823e074ec5e6p+2,  // 34
    0x1.e3437e710186ep+2,  // 35
    0x1.00000000002dp+3,  // 36
    0x1.0f38f92d97c73p+3,  // 37
    0x1.1f59ac3c7da16p+3,  // 38
    0x1.306fe0a31bab5p+3,  // 39
    0x1.428a2f98d767cp+3,  // 40
    0x1.55b8108f0f0a5p+3,  // 41
    0x1.6a09e667f4071p+3,  // 42
    0x1.7f910d768d4b9p+3,  // 43
    0x1.965fea53d73b2p+3,  // 44
    0x1.ae89f995ad998p+3,  // 45
    0x1.c823e074ec792p+3,  // 46
    0x1.e3437e7101a33p+3,  // 47
    0x1.00000000003c1p+4,  // 48
    0x1.0f38f92d97d72p+4,  // 49
    0x1.1f59ac3c7db23p+4,  // 50
    0x1.306fe0a31bbd3p+4,  // 51
    0x1.428a2f98d77aap+4,  // 52
    0x1.55b8108f0f1e6p+4,  // 53
    0x1.6a09e667f41c5p+4,  // 54
    0x1.7f910d768d621p+4,  // 55
    0x1.965fea53d753p+4,  // 56
    0x1.ae89f995adb2cp+4,  // 57
    0x1.c823e074ec93ep+4,  // 58
    0x1.e3437e7101bf9p+4,  // 59
    0x1.00000000004b1p+5,  // 60
    0x1.0f38f92d97e7p+5,  // 61
    0x1.1f59ac3c7dc31p+5,  // 62
    0x1.306fe0a31bcf1p+5,  // 63
    0x1.428a2f98d78d9p+5,  // 64
    0x1.55b8108f0f326p+5,  // 65
    0x1.6a09e667f4319p+5,  // 66
    0x1.7f910d768d789p+5,  // 67
    0x1.965fea53d76adp+5,  // 68
    0x1.ae89f995adccp+5,  // 69
    0x1.c823e074ecaeap+5,  // 70
    0x1.e3437e7101dbep+5,  // 71
    0x1.00000000005a1p+6,  // 72
    0x1.0f38f92d97f6fp+6,  // 73
    0x1.1f59ac3c7dd3ep+6,  // 74
    0x1.306fe0a31be0ep+6,  // 75
    0x1.428a2f98d7a07p+6,  // 76
    0x1.55b8108f0f467p+6,  // 77
    0x1.6a09e667f446cp+6,  // 78
    0x1.7f910d768d8f1p+6,  // 79
    0x1.965fea53d782ap+6,  // 80
    0x1.ae89f995ade54p+6,  // 81
    0x1.c823e074ecc95p+6,  // 82
    0x1.e3437e7101f84p+6,  // 83
    0x1.0000000000691p+7,  // 84
    0x1.0f38f92d9806dp+7,  // 85
    0x1.1f59ac3c7de4cp+7,  // 86
    0x1.306fe0a31bf2cp+7,  // 87
    0x1.428a2f98d7b36p+7,  // 88
    0x1.55b8108f0f5a8p+7,  // 89
    0x1.6a09e667f45cp+7,  // 90
    0x1.7f910d768da59p+7,  // 91
    0x1.965fea53d79a7p+7,  // 92
    0x1.ae89f995adfe8p+7,  // 93
    0x1.c823e074ece41p+7,  // 94
    0x1.e3437e7102149p+7,  // 95
    0x1.0000000000781p+8,  // 96
    0x1.0f38f92d9816cp+8,  // 97
    0x1.1f59ac3c7df59p+8,  // 98
    0x1.306fe0a31c049p+8,  // 99
    0x1.428a2f98d7c64p+8,  // 100
    0x1.55b8108f0f6e8p+8,  // 101
    0x1.6a09e667f4714p+8,  // 102
    0x1.7f910d768dbc1p+8,  // 103
    0x1.965fea53d7b25p+8,  // 104
    0x1.ae89f995ae17cp+8,  // 105
    0x1.c823e074ecfedp+8,  // 106
    0x1.e3437e710230ep+8,  // 107
    0x1.0000000000871p+9,  // 108
    0x1.0f38f92d9826ap+9,  // 109
    0x1.1f59ac3c7e067p+9,  // 110
    0x1.306fe0a31c167p+9,  // 111
    0x1.428a2f98d7d93p+9,  // 112
    0x1.55b8108f0f829p+9,  // 113
    0x1.6a09e667f4867p+9,  // 114
    0x1.7f910d768dd28p+9,  // 115
    0x1.965fea53d7ca2p+9,  // 116
    0x1.ae89f995ae30fp+9,  // 117
    0x1.c823e074ed199p+9,  // 118
    0x1.e3437e71024d4p+9,  // 119
    0x1.0000000000962p+10,  // 120
    0x1.0f38f92d98368p+10,  // 121
    0x1.1f59ac3c7e175p+10,  // 122
    0x1.306fe0a31c285p+10,  // 123
    0x1.428a2f98d7ec2p+10,  // 124
    0x1.55b8108f0f969p+10,  // 125
    0x1.6a09e667f49bbp+10,  // 126
    0x1.7f910d768de9p+10,  // 127
    0x1.965fea53d7e1fp+10,  // 128
    0x1.ae89f995ae4a3p+10,  // 129
    0x1.c823e074ed345p+10,  // 130
    0x1.e3437e7102699p+10,  // 131
    0x1.0000000000a52p+11,  // 132
    0x1.0f38f92d98467p+11,  // 133
    0x1.1f59ac3c7e282p+11,  // 134
    0x1.306fe0a31c3a2p+11,  // 135
    0x1.428a2f98d7ffp+11,  // 136
    0x1.55b8108f0faaap+11,  // 137
    0x1.6a09e667f4b0ep+11,  // 138
    0x1.7f910d768dff8p+11,  // 139
    0x1.965fea53d7f9cp+11,  // 140
    0x1.ae89f995ae637p+11,  // 141
    0x1.c823e074ed4f1p+11,  // 142
    0x1.e3437e710285ep+11,  // 143
    0x1.0000000000b42p+12,  // 144
    0x1.0f38f92d98565p+12,  // 145
    0x1.1f59ac3c7e39p+12,  // 146
    0x1.306fe0a31c4cp+12,  // 147
    0x1.428a2f98d811fp+12,  // 148
    0x1.55b8108f0fbebp+12,  // 149
    0x1.6a09e667f4c62p+12,  // 150
    0x1.7f910d768e16p+12,  // 151
    0x1.965fea53d811ap+12,  // 152
    0x1.ae89f995ae7cbp+12,  // 153
    0x1.c823e074ed69dp+12,  // 154
    0x1.e3437e7102a24p+12,  // 155
    0x1.0000000000c32p+13,  // 156
    0x1.0f38f92d98664p+13,  // 157
    0x1.1f59ac3c7e49dp+13,  // 158
    0x1.306fe0a31c5ddp+13,  // 159
    0x1.428a2f98d824dp+13,  // 160
    0x1.55b8108f0fd2bp+13,  // 161
    0x1.6a09e667f4db6p+13,  // 162
    0x1.7f910d768e2c8p+13,  // 163
    0x1.965fea53d8297p+13,  // 164
    0x1.ae89f995ae95fp+13,  // 165
    0x1.c823e074ed849p+13,  // 166
    0x1.e3437e7102be9p+13,  // 167
    0x1.0000000000d22p+14,  // 168
    0x1.0f38f92d98762p+14,  // 169
    0x1.1f59ac3c7e5abp+14,  // 170
    0x1.306fe0a31c6fbp+14,  // 171
    0x1.428a2f98d837cp+14,  // 172
    0x1.55b8108f0fe6cp+14,  // 173
    0x1.6a09e667f4f09p+14,  // 174
    0x1.7f910d768e43p+14,  // 175
    0x1.965fea53d8414p+14,  // 176
    0x1.ae89f995aeaf3p+14,  // 177
    0x1.c823e074ed9f5p+14,  // 178
    0x1.e3437e7102dafp+14,  // 179
    0x1.0000000000e12p+15,  // 180
    0x1.0f38f92d98861p+15,  // 181
    0x1.1f59ac3c7e6b8p+15,  // 182
    0x1.306fe0a31c819p+15,  // 183
    0x1.428a2f98d84abp+15,  // 184
    0x1.55b8108f0ffacp+15,  // 185
    0x1.6a09e667f505dp+15,  // 186
    0x1.7f910d768e597p+15,  // 187
    0x1.965fea53d8591p+15,  // 188
    0x1.ae89f995aec87p+15,  // 189
};

// ln(CENT_RATIO) of the double CENT_RATIO: the double nearest, the double nearest to the rest
// (together within 2^-117), and its 256 bits after the point, truncated, least significant
// limb first.
inline constexpr double CENT_LOG_HI = 0x1.2ed733292703ap-11;
// Negative because CENT_LOG_HI was rounded up: the exact digits run 0x1.2ed7332927039 a507..., and
// a rest above one half turns the final 039 into 03a. This takes back the excess, about 0.355 of
// CENT_LOG_HI's last place (2^-63). Being less than half of that place, it vanishes if the two are
// added in double, so they have to stay an unevaluated pair, each multiplied by c on its own. For
// |c| up to 51 the pair's error of 2^-117 then grows to less than 2^-111. Both parts and
// CENT_LOG_FRACTION describe one number and have to change together.
inline constexpr double CENT_LOG_LO = -0x1.6be1d0f415f1p-65;
// Limb i weighs 2^(32 (i - 8)), so the last limb listed is the most significant: 0x0025DAE6 / 2^32
// is about 0.00057762, which is ln 2 / 1200 to these digits. Read in the opposite order the value
// would be about 0.289. The first 10 bits after the point are zero, which leaves 246 significant
// bits. Truncation puts the value at or below the true logarithm, by less than 2^-256; multiplied
// by a c of up to 51 the shortfall stays below 2^-250. The number is an unsigned magnitude, so the
// sign of c has to be handled apart from it.
inline constexpr std::uint32_t CENT_LOG_FRACTION[8] = {
    0x49EDF593,
    0x3756C5DF,
    0xCEAA778E,
    0x16426EA0,
    0xF5078386,
    0x4A0F1785,
    0x6524E073,
    0x0025DAE6,
};

// e^y = 1 + y + y^2/2 + y^3 (EXP_TAIL[0] + y EXP_TAIL[1] + ...): 1 / k! for k = 3 ... 10, each the
// double nearest.
inline constexpr double EXP_TAIL[] = {
    0x1.5555555555555p-3,
    0x1.5555555555555p-5,
    0x1.1111111111111p-7,
    0x1.6c16c16c16c17p-10,
    0x1.a01a01a01a01ap-13,
    0x1.a01a01a01a01ap-16,
    0x1.71de3a556c734p-19,
    0x1.27e4fb7789f5cp-22,
};

// ln(10) / 20, the natural logarithm of the amplitude ratio of one decibel: the double nearest
// and the double nearest to the rest (together within 2^-106 of it in proportion).
inline constexpr double LEVEL_LOG_HI = 0x1.d791c5f888822p-4;
// Positive because LEVEL_LOG_HI was rounded down; it is about 0.418 of that double's last place
// (2^-56), so adding the two in double would lose it. It matters because the error of the exponent
// becomes the relative error of the ratio. At 6000 dB the exponent is about 690.8, and leaving
// this part out would shift it by 6000 x 1.67 x 2^-58, about 2^-44.7, far more than the 2^-73 that
// level.h states. With both parts the constant contributes less than 2^-96 there. As a check of
// the scale, 20 dB gives 20 x 0.115129 = 2.302585 = ln 10, a ratio of 10.
inline constexpr double LEVEL_LOG_LO = 0x1.abeeabde89357p-58;
// clang-format on
