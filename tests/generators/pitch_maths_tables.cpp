/*
 * Composes the text of two C++ headers of constants for logarithms and powers. Each constant is
 * worked out in wide MPFR numbers and narrowed late, to a double, to a pair of doubles or to
 * 32-bit limbs, then appended as source text. Both functions open with the same header text and
 * share the helpers for pairs and limbs. Where a table would break a bound its readers depend on,
 * they throw std::logic_error, so no text is returned; writing the text to a file is left to the
 * caller.
 */
#include "tests/generators/pitch_maths_tables.h"

#include <gmp.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "params/pitch_constants.h"
#include "tests/generators/table_writing.h"
#include "tests/support/pitch/mpfr_pitch.h"
#include "tests/support/sine/mpfr_exponent_range.h"

namespace {

// The cells of the logarithm's table: the top seven bits of the significand's fraction.
constexpr int LOG_CELLS = 128;
// From this cell on (significand from 1 + 53/128 = 1.4140625, about the square root of 2) the
// reduction takes the next power of two.
constexpr int UPPER_FIRST_CELL = 53;

// The double nearest to v, and the double nearest to what it leaves.
struct Split {
  double hi;
  // At most about half a unit in hi's last place, of either sign. Adding it to hi as doubles would
  // round back to hi, so the two have to be carried apart.
  double lo;
};
Split splitOf(const mpfr_t v) {
  const double hi = mpfr_get_d(v, MPFR_RNDN);
  WideNumber rest;
  mpfr_sub_d(rest.v, v, hi, MPFR_RNDN);
  return {hi, mpfr_get_d(rest.v, MPFR_RNDN)};
}

// The 256 bits after the point of v (0 <= v < 1), truncated, as the limbs of a fixed-point
// number, least significant first.
std::string fractionLimbs(const mpfr_t v) {
  WideNumber scaled;
  mpfr_mul_2ui(scaled.v, v, 256, MPFR_RNDN);
  mpz_t z;
  mpz_init(z);
  // Truncation keeps z below 2^256; rounding up a fraction of nearly 1 would carry into a ninth
  // limb.
  mpfr_get_z(z, scaled.v, MPFR_RNDZ);
  std::string text = "{\n";
  for (int i = 0; i < 8; ++i) {
    mpz_t limb;
    mpz_init(limb);
    // Takes the low 32 bits before the next line shifts them out: 0x100000002 gives 0x00000002,
    // then 0x00000001. All eight limbs are written, zeros included, to fill the array.
    mpz_tdiv_r_2exp(limb, z, 32);
    mpz_tdiv_q_2exp(z, z, 32);
    char word[16];
    std::snprintf(word, sizeof word, "0x%08lX", mpz_get_ui(limb));
    text += std::string("    ") + word + ",\n";
    mpz_clear(limb);
  }
  mpz_clear(z);
  return text + "}";
}

std::string header(const char* what) {
  return std::string("// ") + what +
         "\n// Written from MPFR by pitch_tables_generator (tests/generators), not by hand:\n"
         "//   cmake --build --preset native --target pitch_tables\n#pragma once\n\n"
         "#include <cstdint>\n\n// One value per line, as written.\n// clang-format off\n";
}

}  // namespace

std::string logarithmTableSource() {
  std::string out =
      header("Constants of the module's natural logarithm (maths/pitch/logarithm.cpp).");
  WideNumber ln2;
  mpfr_const_log2(ln2.v, MPFR_RNDN);
  // ln 2 in two parts: the first with 42 significant bits, so that k x LN2_HI is exact for every
  // |k| < 2^11, the second the double nearest to the rest (within 2^-95).
  WideNumber head;
  mpfr_set(head.v, ln2.v, MPFR_RNDN);
  // 42 bits plus the 11 of k make 53, the width of a double. The rounding works in place, so it is
  // done on a copy and ln2 stays wide for the uses below.
  mpfr_prec_round(head.v, 42, MPFR_RNDN);
  WideNumber rest;
  mpfr_sub(rest.v, ln2.v, head.v, MPFR_RNDN);
  out += "// ln 2 = LN2_HI + LN2_LO to within 2^-95; LN2_HI has 42 significant bits.\n";
  out += "inline constexpr double LN2_HI = " + hexDouble(mpfr_get_d(head.v, MPFR_RNDN)) + ";\n";
  out += "inline constexpr double LN2_LO = " + hexDouble(mpfr_get_d(rest.v, MPFR_RNDN)) + ";\n\n";

  out +=
      "// For cell i of the significand m in [1, 2) (m in [1 + i/128, 1 + (i+1)/128)): c, a "
      "multiple\n"
      "// of 2^-8 near the inverse of the cell's centre (1 in cell 0, 1/2 in cell 127), so that\n"
      "// r = m c - 1 is a double with |r| < 2^-7, and ln(1/c) (cells 0 to 52) or ln(1/(2c)) "
      "(cells\n"
      "// 53 to 127, which take the next power of two) as the double nearest and the double "
      "nearest\n"
      "// to the rest, within 2^-106 of it in proportion.\n";
  out += "struct LogarithmCell {\n  double c;\n  double hi;\n  double lo;\n};\n";
  out += "inline constexpr int LOG_UPPER_FIRST_CELL = " + std::to_string(UPPER_FIRST_CELL) + ";\n";
  out += "inline constexpr LogarithmCell LOG_CELLS[" + std::to_string(LOG_CELLS) + "] = {\n";
  for (int i = 0; i < LOG_CELLS; ++i) {
    const double centre = 1.0 + (i + 0.5) / LOG_CELLS;
    // Cell 64 has its centre at 1.50390625, and 256 / centre = 170.22 gives j = 170, c =
    // 0.6640625. For m = 1.5, r is then -2^-8.
    int j = static_cast<int>(std::lround(256.0 / centre));
    if (i == 0) {
      // Rounding would give 255 here. With c = 1 the stored logarithm is zero and r = m - 1, so
      // near m = 1 the result comes from r alone, with no larger terms to cancel. Cell 127 does
      // the same just below 2, where 2c = 1.
      j = 256;
    } else if (i == LOG_CELLS - 1) {
      j = 128;
    }
    const double c = j / 256.0;
    // r is monotonic in m: the cell's first and last significands bound it.
    for (const double m : {1.0 + static_cast<double>(i) / LOG_CELLS,
                           std::nextafter(1.0 + static_cast<double>(i + 1) / LOG_CELLS, 0.0)}) {
      // Cell 0 comes closest to the bound: at 1 + 1/128 r would equal 2^-7, so the last double
      // below it is tested. The negated comparison would also reject a NaN.
      if (!(std::fabs(m * c - 1.0) < 0x1p-7)) {
        throw std::logic_error("logarithm cell " + std::to_string(i) + ": |r| reaches 2^-7");
      }
    }
    WideNumber t;
    // The doubled c matches the extra power of two. For m = 1.5: ln 2 - ln(1.328125) + ln(1 -
    // 2^-8) = 0.6931 - 0.2838 - 0.0039 = 0.4055, which is ln 1.5.
    mpfr_set_d(t.v, i >= UPPER_FIRST_CELL ? 2.0 * c : c, MPFR_RNDN);
    mpfr_log(t.v, t.v, MPFR_RNDN);
    mpfr_neg(t.v, t.v, MPFR_RNDN);
    const Split s = splitOf(t.v);
    // + 0.0: ln(1) of cells 0 and 127 as a positive zero.
    out += "    {" + hexDouble(c) + ", " + hexDouble(s.hi + 0.0) + ", " + hexDouble(s.lo) + "},\n";
  }
  out += "};\n\n";

  out +=
      "// ln(1 + r) = r - r^2/2 + r^3 (LOG_TAIL[0] + r LOG_TAIL[1] + ...): (-1)^k / (k + 3), each "
      "the\n"
      "// double nearest.\n";
  out += "inline constexpr double LOG_TAIL[] = {\n";
  // Runs from 1/3 to -1/12. With |r| < 2^-7 the first term left out, r^13/13, is below 2^-94.
  for (int k = 0; k < 10; ++k) {
    WideNumber v;
    mpfr_set_si(v.v, (k % 2 == 0) ? 1 : -1, MPFR_RNDN);
    mpfr_div_si(v.v, v.v, k + 3, MPFR_RNDN);
    out += "    " + hexDouble(mpfr_get_d(v.v, MPFR_RNDN)) + ",\n";
  }
  out += "};\n\n";

  out +=
      "// ln 2 in fixed point: its 256 bits after the point, truncated, least significant limb "
      "first.\n";
  out += "inline constexpr std::uint32_t LN2_FRACTION[8] = " + fractionLimbs(ln2.v) + ";\n";
  return out + "// clang-format on\n";
}

std::string powerTableSource() {
  // Held to the end of the function, so that the powers below are rounded under a double's
  // exponent limits, as mpfr_subnormalize expects.
  const MpfrExponentRange range(DOUBLE_EMIN, DOUBLE_EMAX);
  std::string out = header(
      "Constants of the powers the pitch conversions take (maths/pitch/power.cpp) and of the\n"
      "// tool's level conversion (maths/pitch/level.cpp).");
  // The whole exponents of SEMITONE_RATIO: the semitones from a frequency up to 440 Hz, which grow
  // as the frequency falls, between those of the frequency setter's two bounds; the pitch edit's
  // semitone - 9 (-9 to 2) lies within them.
  const int lowest = static_cast<int>(mpfrSemitonesBelow(FREQUENCY_MAX));
  const int highest = static_cast<int>(mpfrSemitonesBelow(FREQUENCY_MIN));
  if (lowest > SEMITONE_MIN - REFERENCE_SEMITONE || highest < SEMITONE_MAX - REFERENCE_SEMITONE) {
    throw std::logic_error("the pitch edit's semitones lie outside the table");
  }
  out +=
      "// SEMITONE_RATIO^n for n = SEMITONE_POWER_LOWEST ... SEMITONE_POWER_HIGHEST, correctly "
      "rounded\n"
      "// to nearest (MPFR's pow of the double SEMITONE_RATIO). The range: the semitones from\n"
      "// FREQUENCY_MAX (the lowest) and from FREQUENCY_MIN (the highest) up to 440 Hz, as the\n"
      "// frequency-to-pitch conversion rounds them with a correctly rounded logarithm.\n";
  // The entry for exponent n sits at index n - SEMITONE_POWER_LOWEST, so these bounds and the loop
  // below must stay in step.
  out += "inline constexpr int SEMITONE_POWER_LOWEST = " + std::to_string(lowest) +
         ";\ninline constexpr int SEMITONE_POWER_HIGHEST = " + std::to_string(highest) + ";\n";
  out += "inline constexpr double SEMITONE_POWERS[] = {\n";
  for (int n = lowest; n <= highest; ++n) {
    mpfr_t p;
    // 53 bits, a double's precision, makes the power round once, straight to its final width;
    // going through a wide number would round twice.
    mpfr_init2(p, 53);
    WideNumber base;
    mpfr_set_d(base.v, SEMITONE_RATIO, MPFR_RNDN);
    const int ternary = mpfr_pow_si(p, base.v, n, MPFR_RNDN);
    // The ternary value tells which way the power was rounded, so a subnormal result can be cut to
    // fewer bits without a double rounding error.
    mpfr_subnormalize(p, ternary, MPFR_RNDN);
    out += "    " + hexDouble(mpfr_get_d(p, MPFR_RNDN)) + ",  // " + std::to_string(n) + "\n";
    mpfr_clear(p);
  }
  out += "};\n\n";

  WideNumber lnCent;
  mpfr_set_d(lnCent.v, CENT_RATIO, MPFR_RNDN);
  mpfr_log(lnCent.v, lnCent.v, MPFR_RNDN);
  const Split s = splitOf(lnCent.v);
  out +=
      "// ln(CENT_RATIO) of the double CENT_RATIO: the double nearest, the double nearest to the "
      "rest\n"
      "// (together within 2^-117), and its 256 bits after the point, truncated, least "
      "significant\n"
      "// limb first.\n";
  out += "inline constexpr double CENT_LOG_HI = " + hexDouble(s.hi) + ";\n";
  out += "inline constexpr double CENT_LOG_LO = " + hexDouble(s.lo) + ";\n";
  out +=
      "inline constexpr std::uint32_t CENT_LOG_FRACTION[8] = " + fractionLimbs(lnCent.v) + ";\n\n";

  out +=
      "// e^y = 1 + y + y^2/2 + y^3 (EXP_TAIL[0] + y EXP_TAIL[1] + ...): 1 / k! for k = 3 ... 10, "
      "each the\n"
      "// double nearest.\n";
  out += "inline constexpr double EXP_TAIL[] = {\n";
  WideNumber factorial;
  // Starts at 2!, so the first pass multiplies by 3 and writes 1/6; the last writes 1/3628800.
  mpfr_set_ui(factorial.v, 2, MPFR_RNDN);
  for (int k = 3; k <= 10; ++k) {
    mpfr_mul_ui(factorial.v, factorial.v, static_cast<unsigned long>(k), MPFR_RNDN);
    WideNumber v;
    mpfr_ui_div(v.v, 1, factorial.v, MPFR_RNDN);
    out += "    " + hexDouble(mpfr_get_d(v.v, MPFR_RNDN)) + ",\n";
  }
  out += "};\n\n";

  WideNumber levelLog;
  mpfr_set_ui(levelLog.v, 10, MPFR_RNDN);
  mpfr_log(levelLog.v, levelLog.v, MPFR_RNDN);
  // Divided while still wide, before the split; dividing two finished halves would round each of
  // them again.
  mpfr_div_ui(levelLog.v, levelLog.v, 20, MPFR_RNDN);
  const Split l = splitOf(levelLog.v);
  out +=
      "// ln(10) / 20, the natural logarithm of the amplitude ratio of one decibel: the double "
      "nearest\n"
      "// and the double nearest to the rest (together within 2^-106 of it in proportion).\n";
  out += "inline constexpr double LEVEL_LOG_HI = " + hexDouble(l.hi) + ";\n";
  out += "inline constexpr double LEVEL_LOG_LO = " + hexDouble(l.lo) + ";\n";
  return out + "// clang-format on\n";
}
