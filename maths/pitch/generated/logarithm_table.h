// Constants of the module's natural logarithm (maths/pitch/logarithm.cpp).
// Written from MPFR by pitch_tables_generator (tests/generators), not by hand:
//   cmake --build --preset native --target pitch_tables
#pragma once

#include <cstdint>

// One value per line, as written.
// clang-format off
// ln 2 = LN2_HI + LN2_LO to within 2^-95; LN2_HI has 42 significant bits.
inline constexpr double LN2_HI = 0x1.62e42fefa38p-1;
// LN2_HI is short so that a whole k with |k| < 2^11 times it is exact: 42 + 11 bits fit the 53 of
// a double, as for k = 1163, the largest the level conversion meets. What LN2_HI cuts off, below
// 2^-44, is kept here, and k LN2_LO may round because it only enters the sum of the low parts. The
// two constants belong together: a full-precision LN2_HI would make k LN2_HI round, and neither
// the logarithm's bound nor the level conversion's allows for that error.
inline constexpr double LN2_LO = 0x1.ef35793c7673p-45;

// For cell i of the significand m in [1, 2) (m in [1 + i/128, 1 + (i+1)/128)): c, a multiple
// of 2^-8 near the inverse of the cell's centre (1 in cell 0, 1/2 in cell 127), so that
// r = m c - 1 is a double with |r| < 2^-7, and ln(1/c) (cells 0 to 52) or ln(1/(2c)) (cells
// 53 to 127, which take the next power of two) as the double nearest and the double nearest
// to the rest, within 2^-106 of it in proportion.
struct LogarithmCell {
  // As j / 256 with j from 128 to 256, c has at most 8 significant bits, so its product with the
  // 45-bit upper part of m is exact, and so is the level conversion's factor f, which is c or 2c.
  // In cell 1, c = 253/256 and m runs from 129/128 to 130/128, so r = m c - 1 runs from about
  // -0.0040 to 0.0037, within 2^-7 = 0.0078. A finer c would make r round, an error that the
  // logarithm's bound leaves out.
  double c;
  // Zero or positive up to cell 52 (at most about 0.3412), then negative from cell 53 (about
  // -0.3465) and rising back to 0 in cell 127. The logarithm adds it to k LN2_HI with fastSum,
  // which needs the first term to be zero or the larger: |hi| < 0.35 against at least 0.69 for any
  // k but 0 keeps that order. The level conversion compares this part alone with r.hi when it
  // looks for the nearest cell.
  double hi;
  // At most half an ulp of hi and of either sign, so hi may lie above or below the logarithm: in
  // cell 2 hi is positive and lo negative. Both paths add it among their low parts, before the
  // last renormalizing sum. Without it the result could miss by about 2^-55, far more than the
  // bounds admit, and the rounding test would then accept wrong results.
  double lo;
};
// From this cell on, c is below 1 / sqrt(2), and the power of two is counted one higher. This
// keeps T small, and it avoids cancellation just below 1: x = 0.999 is 2^-1 x 1.998, in cell 127,
// so k = -1 + 1 = 0, T = 0 and r = 1.998 / 2 - 1 = -0.001, with no ln 2 to subtract. The index
// must match the row where hi turns negative, since the logarithm takes k from it and the level
// conversion chooses between c and 2c by it.
inline constexpr int LOG_UPPER_FIRST_CELL = 53;
// The logarithm indexes the rows by the top 7 bits of the fraction of m, so their order and number
// are fixed. For x = 3, m = 1.5 gives cell 64 with c = 170/256, r = 255/256 - 1 = -1/256 and k = 1
// + 1 = 2: 1.386294 - 0.283768 - 0.003914 = 1.098612 = ln 3. Neighbouring cells may repeat a row,
// as 66 and 67 do. The level conversion scans all the rows and keeps the first of equal distances,
// which is harmless as such rows give the same f and T; cells 0 and 127 both give f = 1 and T = 0.
inline constexpr LogarithmCell LOG_CELLS[128] = {
    {0x1p+0, 0x0p+0, 0x0p+0},
    {0x1.fap-1, 0x1.82448a388a2aap-7, 0x1.04b16137f09ap-62},
    {0x1.f6p-1, 0x1.432a925980cc1p-6, -0x1.8cdaf39004192p-60},
    {0x1.f2p-1, 0x1.c63d2ec14aaf2p-6, -0x1.ce030a686bd86p-60},
    {0x1.eep-1, 0x1.252f32f8d183fp-5, -0x1.947f792615916p-59},
    {0x1.eap-1, 0x1.67c94f2d4bb58p-5, 0x1.0413e6505e603p-59},
    {0x1.e8p-1, 0x1.894aa149fb343p-5, 0x1.a8be97660a23dp-60},
    {0x1.e4p-1, 0x1.ccb73cdddb2ccp-5, -0x1.e48fb0500efd4p-59},
    {0x1.ep-1, 0x1.08598b59e3a07p-4, -0x1.dd7009902bf32p-58},
    {0x1.dcp-1, 0x1.2aa04a44717a5p-4, -0x1.d15d38d2fa3f7p-58},
    {0x1.dap-1, 0x1.3bdf5a7d1ee64p-4, 0x1.7a976d3b5b45fp-59},
    {0x1.d6p-1, 0x1.5e95a4d9791cbp-4, 0x1.f38745c5c450ap-58},
    {0x1.d2p-1, 0x1.8197e2f40e3fp-4, 0x1.b9f2dffbeed43p-60},
    {0x1.dp-1, 0x1.9335e5d594989p-4, -0x1.478a85704ccb7p-58},
    {0x1.ccp-1, 0x1.b6ac88dad5b1cp-4, -0x1.0057eed1ca59fp-59},
    {0x1.c8p-1, 0x1.da727638446a2p-4, 0x1.401fa71733019p-58},
    {0x1.c6p-1, 0x1.ec739830a112p-4, -0x1.a2bf991780d3fp-59},
    {0x1.c2p-1, 0x1.08598b59e3a07p-3, -0x1.dd7009902bf32p-57},
    {0x1.cp-1, 0x1.1178e8227e47cp-3, -0x1.0e63a5f01c691p-58},
    {0x1.bcp-1, 0x1.23d712a49c202p-3, -0x1.6e38161051d69p-57},
    {0x1.bap-1, 0x1.2d1610c86813ap-3, -0x1.499a3f25af95fp-58},
    {0x1.b6p-1, 0x1.3fb45a59928ccp-3, -0x1.d87e6a354d056p-57},
    {0x1.b4p-1, 0x1.4913d8333b561p-3, -0x1.0d5604930f135p-58},
    {0x1.bp-1, 0x1.5bf406b543db2p-3, -0x1.1f5b44c0df7e7p-61},
    {0x1.aep-1, 0x1.6574ebe8c133ap-3, -0x1.d34f0f4621bedp-60},
    {0x1.aap-1, 0x1.7898d85444c73p-3, 0x1.ef8f6ebcfb201p-58},
    {0x1.a8p-1, 0x1.823c16551a3c2p-3, -0x1.1232ce70be781p-57},
    {0x1.a6p-1, 0x1.8beafeb38fe8cp-3, 0x1.55aa8b6997a4p-58},
    {0x1.a2p-1, 0x1.9f6c407089664p-3, 0x1.35a19605e67efp-59},
    {0x1.ap-1, 0x1.a93ed3c8ad9e3p-3, 0x1.bcafa9de97203p-57},
    {0x1.9ep-1, 0x1.b31d8575bce3dp-3, -0x1.6353ab386a94dp-57},
    {0x1.9ap-1, 0x1.c6ffbc6f00f71p-3, -0x1.8e58b2c57a4a5p-57},
    {0x1.98p-1, 0x1.d1037f2655e7bp-3, 0x1.60629242471a2p-57},
    {0x1.96p-1, 0x1.db13db0d4894p-3, 0x1.aa11d49f96cb9p-58},
    {0x1.94p-1, 0x1.e530effe71012p-3, 0x1.2276041f43042p-59},
    {0x1.9p-1, 0x1.f991c6cb3b379p-3, 0x1.f665066f980a2p-57},
    {0x1.8ep-1, 0x1.01eae5626c691p-2, -0x1.18290bd2932e2p-59},
    {0x1.8cp-1, 0x1.07138604d5862p-2, 0x1.cdb16ed4e9138p-56},
    {0x1.8ap-1, 0x1.0c42d676162e3p-2, 0x1.162c79d5d11eep-58},
    {0x1.88p-1, 0x1.1178e8227e47cp-2, -0x1.0e63a5f01c691p-57},
    {0x1.84p-1, 0x1.1bf99635a6b95p-2, -0x1.12aeb84249223p-57},
    {0x1.82p-1, 0x1.214456d0eb8d4p-2, 0x1.f7ae91aeba60ap-57},
    {0x1.8p-1, 0x1.269621134db92p-2, 0x1.e0efadd9db02bp-56},
    {0x1.7ep-1, 0x1.2bef07cdc9354p-2, -0x1.82dad7fd86088p-56},
    {0x1.7cp-1, 0x1.314f1e1d35ce4p-2, -0x1.3d69909e5c3dcp-56},
    {0x1.7ap-1, 0x1.36b6776be1117p-2, -0x1.324f0e883858ep-58},
    {0x1.78p-1, 0x1.3c25277333184p-2, -0x1.2ad27e50a8ec6p-56},
    {0x1.76p-1, 0x1.419b423d5e8c7p-2, 0x1.0dbb243827392p-57},
    {0x1.74p-1, 0x1.4718dc271c41bp-2, 0x1.8fb4c14c56eefp-60},
    {0x1.72p-1, 0x1.4c9e09e172c3cp-2, -0x1.123615b147a5dp-58},
    {0x1.7p-1, 0x1.522ae0738a3d8p-2, -0x1.8f7e9b38a6979p-57},
    {0x1.6ep-1, 0x1.57bf753c8d1fbp-2, -0x1.0908d15f88b63p-57},
    {0x1.6cp-1, 0x1.5d5bddf595f3p-2, -0x1.6541148cbb8a2p-56},
    {0x1.6ap-1, -0x1.62c82f2b9c795p-2, -0x1.7b7af915300e5p-57},
    {0x1.68p-1, -0x1.5d1bdbf5809cap-2, -0x1.4236383dc7fe1p-56},
    {0x1.66p-1, -0x1.5767717455a6cp-2, -0x1.526adb283660cp-56},
    {0x1.64p-1, -0x1.51aad872df82dp-2, -0x1.3927ac19f55e3p-59},
    {0x1.62p-1, -0x1.4be5f957778a1p-2, 0x1.259b35b04813dp-57},
    {0x1.6p-1, -0x1.4618bc21c5ec2p-2, -0x1.f42decdeccf1dp-56},
    {0x1.5ep-1, -0x1.404308686a7e4p-2, 0x1.0bcfb6082ce6dp-56},
    {0x1.5cp-1, -0x1.3a64c556945eap-2, 0x1.c68651945f97cp-57},
    {0x1.5ap-1, -0x1.347dd9a987d55p-2, 0x1.4dd4c580919f8p-57},
    {0x1.58p-1, -0x1.2e8e2bae11d31p-2, 0x1.8f4cdb95ebdf9p-56},
    {0x1.56p-1, -0x1.2895a13de86a3p-2, -0x1.7ad24c13f040ep-56},
    {0x1.54p-1, -0x1.22941fbcf7966p-2, 0x1.76f5eb09628afp-56},
    {0x1.52p-1, -0x1.1c898c16999fbp-2, 0x1.0e5c62aff1c44p-60},
    {0x1.5p-1, -0x1.1675cababa60ep-2, -0x1.ce63eab883717p-61},
    {0x1.5p-1, -0x1.1675cababa60ep-2, -0x1.ce63eab883717p-61},
    {0x1.4ep-1, -0x1.1058bf9ae4ad5p-2, -0x1.89fa0ab4cb31dp-58},
    {0x1.4cp-1, -0x1.0a324e27390e3p-2, -0x1.7dcfde8061c03p-56},
    {0x1.4ap-1, -0x1.0402594b4d041p-2, 0x1.28ec217a5022dp-57},
    {0x1.48p-1, -0x1.fb9186d5e3e2bp-3, 0x1.caaae64f21acbp-57},
    {0x1.46p-1, -0x1.ef0adcbdc5936p-3, -0x1.48637950dc20dp-57},
    {0x1.46p-1, -0x1.ef0adcbdc5936p-3, -0x1.48637950dc20dp-57},
    {0x1.44p-1, -0x1.e27076e2af2e6p-3, 0x1.61578001e0162p-59},
    {0x1.42p-1, -0x1.d5c216b4fbb91p-3, -0x1.6e443597e4d4p-57},
    {0x1.4p-1, -0x1.c8ff7c79a9a22p-3, 0x1.4f689f8434012p-57},
    {0x1.3ep-1, -0x1.bc286742d8cd6p-3, -0x1.4fce744870f55p-58},
    {0x1.3ep-1, -0x1.bc286742d8cd6p-3, -0x1.4fce744870f55p-58},
    {0x1.3cp-1, -0x1.af3c94e80bff3p-3, 0x1.398cff3641985p-58},
    {0x1.3ap-1, -0x1.a23bc1fe2b563p-3, -0x1.93711b07a998cp-59},
    {0x1.38p-1, -0x1.9525a9cf456b4p-3, -0x1.d904c1d4e2e26p-57},
    {0x1.38p-1, -0x1.9525a9cf456b4p-3, -0x1.d904c1d4e2e26p-57},
    {0x1.36p-1, -0x1.87fa06520c911p-3, 0x1.bf7fdbfa08d9ap-57},
    {0x1.34p-1, -0x1.7ab890210d909p-3, -0x1.be36b2d6a0608p-59},
    {0x1.32p-1, -0x1.6d60fe719d21dp-3, 0x1.caae268ecd179p-57},
    {0x1.32p-1, -0x1.6d60fe719d21dp-3, 0x1.caae268ecd179p-57},
    {0x1.3p-1, -0x1.5ff3070a793d4p-3, 0x1.bc60efafc6f6ep-58},
    {0x1.2ep-1, -0x1.526e5e3a1b438p-3, 0x1.746ff8a470d3ap-57},
    {0x1.2ep-1, -0x1.526e5e3a1b438p-3, 0x1.746ff8a470d3ap-57},
    {0x1.2cp-1, -0x1.44d2b6ccb7d1ep-3, -0x1.9f4f6543e1f88p-57},
    {0x1.2ap-1, -0x1.371fc201e8f74p-3, -0x1.de6cb62af18ap-58},
    {0x1.2ap-1, -0x1.371fc201e8f74p-3, -0x1.de6cb62af18ap-58},
    {0x1.28p-1, -0x1.29552f81ff523p-3, -0x1.301771c407dbfp-57},
    {0x1.26p-1, -0x1.1b72ad52f67ap-3, -0x1.483023472cd74p-58},
    {0x1.26p-1, -0x1.1b72ad52f67ap-3, -0x1.483023472cd74p-58},
    {0x1.24p-1, -0x1.0d77e7cd08e59p-3, -0x1.9a5dc5e9030acp-57},
    {0x1.22p-1, -0x1.fec9131dbeabbp-4, 0x1.5746b9981b36cp-58},
    {0x1.22p-1, -0x1.fec9131dbeabbp-4, 0x1.5746b9981b36cp-58},
    {0x1.2p-1, -0x1.e27076e2af2e6p-4, 0x1.61578001e0162p-60},
    {0x1.1ep-1, -0x1.c5e548f5bc743p-4, -0x1.5d617ef8161b1p-60},
    {0x1.1ep-1, -0x1.c5e548f5bc743p-4, -0x1.5d617ef8161b1p-60},
    {0x1.1cp-1, -0x1.a926d3a4ad563p-4, -0x1.942f48aa70ea9p-58},
    {0x1.1cp-1, -0x1.a926d3a4ad563p-4, -0x1.942f48aa70ea9p-58},
    {0x1.1ap-1, -0x1.8c345d6319b21p-4, 0x1.4a697ab3424a9p-61},
    {0x1.18p-1, -0x1.6f0d28ae56b4cp-4, 0x1.906d99184b992p-58},
    {0x1.18p-1, -0x1.6f0d28ae56b4cp-4, 0x1.906d99184b992p-58},
    {0x1.16p-1, -0x1.51b073f06183fp-4, -0x1.a49e39a1a8be4p-58},
    {0x1.16p-1, -0x1.51b073f06183fp-4, -0x1.a49e39a1a8be4p-58},
    {0x1.14p-1, -0x1.341d7961bd1d1p-4, 0x1.b599f227becbbp-58},
    {0x1.12p-1, -0x1.16536eea37ae1p-4, 0x1.79da3e8c22cdap-60},
    {0x1.12p-1, -0x1.16536eea37ae1p-4, 0x1.79da3e8c22cdap-60},
    {0x1.1p-1, -0x1.f0a30c01162a6p-5, -0x1.85f325c5bbacdp-59},
    {0x1.1p-1, -0x1.f0a30c01162a6p-5, -0x1.85f325c5bbacdp-59},
    {0x1.0ep-1, -0x1.b42dd711971bfp-5, 0x1.eb9759c130499p-60},
    {0x1.0ep-1, -0x1.b42dd711971bfp-5, 0x1.eb9759c130499p-60},
    {0x1.0cp-1, -0x1.77458f632dcfcp-5, -0x1.18d3ca87b9296p-59},
    {0x1.0ap-1, -0x1.39e87b9febd6p-5, 0x1.5bfa937f551bbp-59},
    {0x1.0ap-1, -0x1.39e87b9febd6p-5, 0x1.5bfa937f551bbp-59},
    {0x1.08p-1, -0x1.f829b0e7833p-6, -0x1.33e3f04f1ef23p-60},
    {0x1.08p-1, -0x1.f829b0e7833p-6, -0x1.33e3f04f1ef23p-60},
    {0x1.06p-1, -0x1.7b91b07d5b11bp-6, 0x1.5b602ace3a51p-60},
    {0x1.06p-1, -0x1.7b91b07d5b11bp-6, 0x1.5b602ace3a51p-60},
    {0x1.04p-1, -0x1.fc0a8b0fc03e4p-7, 0x1.83092c59642a1p-62},
    {0x1.04p-1, -0x1.fc0a8b0fc03e4p-7, 0x1.83092c59642a1p-62},
    {0x1.02p-1, -0x1.fe02a6b106789p-8, 0x1.e44b7e3711ebfp-67},
    {0x1.02p-1, -0x1.fe02a6b106789p-8, 0x1.e44b7e3711ebfp-67},
    {0x1p-1, 0x0p+0, 0x0p+0},
};

// ln(1 + r) = r - r^2/2 + r^3 (LOG_TAIL[0] + r LOG_TAIL[1] + ...): (-1)^k / (k + 3), each the
// double nearest.
inline constexpr double LOG_TAIL[] = {
    0x1.5555555555555p-2,
    -0x1p-2,
    0x1.999999999999ap-3,
    -0x1.5555555555555p-3,
    0x1.2492492492492p-3,
    -0x1p-3,
    0x1.c71c71c71c71cp-4,
    -0x1.999999999999ap-4,
    0x1.745d1745d1746p-4,
    -0x1.5555555555555p-4,
};

// ln 2 in fixed point: its 256 bits after the point, truncated, least significant limb first.
inline constexpr std::uint32_t LN2_FRACTION[8] = {
    0x8BAAFA2B,
    0x8A0D175B,
    0x7298B62D,
    0x40F34326,
    0x03F2F6AF,
    0xC9E3B398,
    0xD1CF79AB,
    0xB17217F7,
};
// clang-format on
