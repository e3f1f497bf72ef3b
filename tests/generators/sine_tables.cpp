// Writes every table and constant of the module's sine from MPFR:
// maths/sine/generated/sine_table.cpp, maths/sine/generated/sine_constants.h and
// maths/sine/generated/sine_accurate_constants.h, into the directory given.
//
//   sine_tables_generator DIRECTORY
//
// Every value is rounded once, from 400 bits, far beyond the 2^-163 of the three-part pi/2 and the
// 2^-256 of the fixed-point numbers. Some layout checks throw instead of writing a wrong file.
#include <gmp.h>
#include <mpfr.h>

#include <cstddef>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/generators/table_writing.h"

namespace {

// Pads to eight digits, so 0x1F becomes "0x0000001F": ten characters and the terminator, within
// the 16. The buffer relies on the caller passing no more than 32 bits, even where unsigned long
// has 64; fractionWords masks its words for that.
std::string hexWord(unsigned long word) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", word);
  return text;
}

// Zero where the value is only the trace of the 400-bit pi (below 2^-300): sin and cos of the
// multiples of pi/2, and the rest of 1 or -1.
void clearTrace(mpfr_t value) {
  // The zero test has to come first, because MPFR defines the exponent only for a nonzero number.
  // An exponent e means a magnitude from 2^(e-1) up to 2^e.
  if (!mpfr_zero_p(value) && mpfr_get_exp(value) < -300) {
    // The 1 asks for positive zero, so the tables show 0x0p+0 and not -0x0p+0, whichever side of
    // zero the trace lay on.
    mpfr_set_zero(value, 1);
  }
}

// The double nearest to v, and the double nearest to what it leaves.
std::pair<double, double> splitOf(const mpfr_t v) {
  // Subtracting hi is exact at 400 bits, since it only cancels leading bits of v. What is left is
  // at most half of hi's spacing, so lo continues hi without overlapping it by more than a
  // rounding.
  WideNumber rest;
  const double hi = mpfr_get_d(v, MPFR_RNDN);
  mpfr_sub_d(rest.v, v, hi, MPFR_RNDN);
  clearTrace(rest.v);
  return {hi, mpfr_get_d(rest.v, MPFR_RNDN)};
}

// The text of what follows a single comment sign, so it has to stay on one line: a line break in
// it would put the remainder into the generated file as code.
std::string generatedNotice(const std::string& what) {
  return "// " + what +
         "\n// Written from MPFR by sine_tables_generator (tests/generators), not by hand:\n"
         "//   cmake --build --preset native --target sine_tables\n";
}

// Composes the table as text, one row per angle j pi/128 for a full turn, each holding the sine's
// hi and lo and then the cosine's. The multiples of pi/2 fall at j = 0, 64, 128 and 192.
std::string sineTableSource() {
  std::string out =
      generatedNotice("The sine's table (maths/sine/detail/sine_table.h says what an entry is).");
  out +=
      "// Each value from 400 bits: hi the double nearest, lo the double nearest to the rest, "
      "together\n"
      "// within 2^-106 of the value in proportion; exactly 0, 1 and -1 (lo = 0) at the multiples "
      "of pi/2.\n";
  out += "#include \"maths/sine/detail/sine_table.h\"\n\n// clang-format off\n";
  // A row is four doubles, 32 bytes, so with the array aligned to 32 each row starts on such a
  // boundary too.
  out += "alignas(32) const double SINE_TABLE[256][4] = {\n";
  WideNumber angle;
  WideNumber value;
  for (int j = 0; j < 256; ++j) {
    std::string row;
    for (const bool cosine : {false, true}) {
      // The angle is built afresh on each pass because the next two steps overwrite it. Dividing
      // by 2^7 is exact, so only pi and its product with j are rounded: j = 32 gives 32 pi/128 =
      // pi/4.
      mpfr_const_pi(angle.v, MPFR_RNDN);
      mpfr_mul_si(angle.v, angle.v, j, MPFR_RNDN);
      mpfr_div_2ui(angle.v, angle.v, 7, MPFR_RNDN);
      if (cosine) {
        mpfr_cos(value.v, angle.v, MPFR_RNDN);
      } else {
        mpfr_sin(value.v, angle.v, MPFR_RNDN);
      }
      // At j = 128 the sine of the rounded pi is pi's own rounding error, near 2^-400, and becomes
      // 0 here. The smallest true nonzero value in the table, sin(pi/128), is about 0.0245, so no
      // real entry is cleared.
      clearTrace(value.v);
      const auto [hi, lo] = splitOf(value.v);
      row += (cosine ? ", " : "") + hexDouble(hi) + ", " + hexDouble(lo);
    }
    out += "    {" + row + "},\n";
  }
  return out + "};\n// clang-format on\n";
}

// (-1)^j / n! for the sine's (n = 2j + 1) and the cosine's (n = 2j) Taylor coefficients.
void taylorCoefficient(mpfr_t v, int n) {
  mpfr_fac_ui(v, static_cast<unsigned long>(n), MPFR_RNDN);  // exact: n! has few bits
  mpfr_ui_div(v, 1, v, MPFR_RNDN);
  // Integer division gives j for both series, as n is 2j or 2j + 1. For n = 7 it is 3, odd, hence
  // -1/5040; for n = 8 it is 4, even, hence +1/40320.
  if ((n / 2) % 2 == 1) {
    mpfr_neg(v, v, MPFR_RNDN);
  }
}

// Declares a pair of doubles, hi first and lo second, the order splitOf returns them in.
std::string doubleDoubleCoefficient(const char* name, int n) {
  WideNumber v;
  taylorCoefficient(v.v, n);
  const auto [hi, lo] = splitOf(v.v);
  return "inline constexpr double " + std::string(name) + "[2] = {" + hexDouble(hi) + ", " +
         hexDouble(lo) + "};\n";
}

// Steps n by 2, so the parity of first chooses the series: odd for the sine, even for the cosine.
// The array's length is deduced from the entries, and the note must be a single line because it
// ends up behind a comment sign.
std::string coefficientList(const char* name, int first, int last, const char* note) {
  std::string out = "inline constexpr double " + std::string(name) + "[] = {  // " + note + "\n";
  for (int n = first; n <= last; n += 2) {
    WideNumber v;
    taylorCoefficient(v.v, n);
    out += "    " + hexDouble(mpfr_get_d(v.v, MPFR_RNDN)) + ",  // " + std::to_string(n) + "\n";
  }
  return out + "};\n";
}

// Takes pi/2 apart into three doubles, checks what they leave, then appends 2/pi and the Taylor
// coefficients. The check comes before any text is returned, so a failure writes nothing to this
// header.
std::string sineConstantsSource() {
  std::string out =
      generatedNotice("Constants of the sine's fast path (maths/sine/detail/sine_kernel.h).");
  out += "#pragma once\n\n// clang-format off\n";
  WideNumber rest;
  mpfr_const_pi(rest.v, MPFR_RNDN);
  mpfr_div_2ui(rest.v, rest.v, 1, MPFR_RNDN);
  out +=
      "// pi/2 = HALF_PI_0 + HALF_PI_1 + HALF_PI_2 to within 2^-163: each the double nearest to "
      "what\n"
      "// the previous leave.\n";
  // Each pass takes off the part just written, so the next part is the double nearest to the
  // remainder. A part can be negative when the one before was rounded up, and the last remainder
  // can be too, hence the absolute value taken after the loop.
  for (int i = 0; i < 3; ++i) {
    const double part = mpfr_get_d(rest.v, MPFR_RNDN);
    mpfr_sub_d(rest.v, rest.v, part, MPFR_RNDN);
    out += "inline constexpr double HALF_PI_" + std::to_string(i) + " = " + hexDouble(part) + ";\n";
  }
  mpfr_abs(rest.v, rest.v, MPFR_RNDN);
  // Rounding alone guarantees less than this: 2^-53 after the first part and a further factor of
  // 2^-53 for each of the other two, 2^-159 in all. That pi/2 does better is a property of its
  // digits, so it is tested. The exception is caught in writeGeneratedFiles and becomes a message
  // and exit code 1.
  if (mpfr_cmp_ui_2exp(rest.v, 1, -163) >= 0) {
    throw std::logic_error("pi/2 in three doubles leaves 2^-163 or more");
  }
  WideNumber inverse;
  mpfr_const_pi(inverse.v, MPFR_RNDN);
  mpfr_ui_div(inverse.v, 2, inverse.v, MPFR_RNDN);
  out += "// 2/pi, the double nearest (within 2^-54 of it in proportion).\n";
  out +=
      "inline constexpr double INVERSE_HALF_PI = " + hexDouble(mpfr_get_d(inverse.v, MPFR_RNDN)) +
      ";\n\n";

  out +=
      "// The Taylor coefficients (-1)^j / (2j+1)! of sin r and (-1)^j / (2j)! of cos r. The "
      "leading\n"
      "// ones in double-double, the double nearest and the double nearest to the rest (within "
      "2^-106\n"
      "// of the coefficient in proportion); the tails' the double nearest (within 2^-53).\n";
  // The pairs and the tail must join without a gap: n = 3, 5, 7, 9 here and 11 to 21 in SIN_TAIL.
  // The cosine's go 2, 4, 6, 8 and then 10 to 22. The leading terms r and 1 have coefficient 1 and
  // are not written.
  out += doubleDoubleCoefficient("SIN3", 3);
  out += doubleDoubleCoefficient("SIN5", 5);
  out += doubleDoubleCoefficient("SIN7", 7);
  out += doubleDoubleCoefficient("SIN9", 9);
  out += coefficientList("SIN_TAIL", 11, 21, "1 / n! with its sign, for n = 11, 13, ... 21");
  out += doubleDoubleCoefficient("COS2", 2);
  out += doubleDoubleCoefficient("COS4", 4);
  out += doubleDoubleCoefficient("COS6", 6);
  out += doubleDoubleCoefficient("COS8", 8);
  out += coefficientList("COS_TAIL", 10, 22, "1 / n! with its sign, for n = 10, 12, ... 22");
  return out + "// clang-format on\n";
}

// The bits of v (0 <= v) after the point, truncated, as count 32-bit words, the most significant
// first (from the word of bits 1 to 32 after the point) or least significant first.
std::string fractionWords(const mpfr_t v, int count, bool mostSignificantFirst) {
  // Scaling the fraction by 2^(32 count) moves the wanted bits in front of the point, and the
  // integer part is their value. As the fraction is below 1, that integer is below 2^(32 count)
  // and fits count words.
  mpfr_t scaled;
  mpfr_init2(scaled, mpfr_get_prec(v) + 32 * count);
  mpfr_frac(scaled, v, MPFR_RNDN);                                                  // exact
  mpfr_mul_2ui(scaled, scaled, static_cast<unsigned long>(32 * count), MPFR_RNDN);  // exact
  mpz_t z;
  mpz_init(z);
  // Rounding toward zero does the truncation. With count = 1, a fraction of 0.5 becomes 0.5 x
  // 2^32, the word 0x80000000.
  mpfr_get_z(z, scaled, MPFR_RNDZ);
  mpfr_clear(scaled);
  std::vector<std::string> words(static_cast<std::size_t>(count));
  // Words leave z lowest first. For most significant first they are therefore stored from the end:
  // with 48 words, the first one taken goes to index 47.
  for (int i = 0; i < count; ++i) {
    // Where unsigned long has 64 bits, mpz_get_ui returns two words at once; the mask keeps the
    // lower, and the shift below brings up the next.
    words[static_cast<std::size_t>(mostSignificantFirst ? count - 1 - i : i)] =
        hexWord(mpz_get_ui(z) & 0xFFFFFFFFul);
    mpz_tdiv_q_2exp(z, z, 32);
  }
  mpz_clear(z);
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Breaks the line after every sixth word. Each word, the last included, is followed by a
    // comma, so a caller can append a further element directly.
    out += (i % 6 == 0 ? "\n    " : " ") + words[static_cast<std::size_t>(i)] + ",";
  }
  return out;
}

std::string accurateConstantsSource() {
  std::string out =
      generatedNotice("Constants of the sine's exact path (maths/sine/sine_accurate.cpp).");
  out += "#pragma once\n\n#include <cstdint>\n\n// clang-format off\n";
  // 2/pi at 400 + 1536 bits, so that the words written are its own.
  constexpr int TWO_OVER_PI_WORDS = 48;
  mpfr_t twoOverPi;
  // That is 1936 bits, 400 more than the 48 words use, so the rounding of pi and of the quotient
  // lies far behind the last word written. The 400 bits of a WideNumber would fill only 12 whole
  // words.
  mpfr_init2(twoOverPi, TABLE_PRECISION + 32 * TWO_OVER_PI_WORDS);
  mpfr_const_pi(twoOverPi, MPFR_RNDN);
  mpfr_ui_div(twoOverPi, 2, twoOverPi, MPFR_RNDN);
  out +=
      "// 2/pi = 0.A2F9836E 4E441529 ... in hexadecimal: word i holds bits 32 i + 1 to 32 i + 32 "
      "after\n"
      "// the point, truncated (exact bits, no rounding). The largest double, 2^971 times its "
      "integer\n"
      "// significand, takes words 30 to 40; words 41 to 47 spare.\n";
  out += "inline constexpr int TWO_OVER_PI_WORDS = " + std::to_string(TWO_OVER_PI_WORDS) + ";\n";
  out += "inline constexpr std::uint32_t TWO_OVER_PI[TWO_OVER_PI_WORDS] = {" +
         fractionWords(twoOverPi, TWO_OVER_PI_WORDS, true) + "\n};\n";
  mpfr_clear(twoOverPi);

  WideNumber halfPi;
  mpfr_const_pi(halfPi.v, MPFR_RNDN);
  mpfr_div_2ui(halfPi.v, halfPi.v, 1, MPFR_RNDN);
  out +=
      "// pi/2 in fixed point: its 256 bits after the point, truncated (below it by less than "
      "2^-256),\n"
      "// least significant limb first, then its integer part 1 as the top limb.\n";
  // fractionWords drops the integer part, so the 1 of pi/2 = 1.57... is added here as the last
  // element. Eight words and this one make the nine limbs declared; a change of the count has to
  // change the declared size as well.
  out += "inline constexpr std::uint32_t HALF_PI_LIMBS[9] = {" + fractionWords(halfPi.v, 8, false) +
         " 0x00000001,\n};\n";
  return out + "// clang-format on\n";
}

}  // namespace

// Hands over the functions and not their results, so that each text is composed inside
// writeGeneratedFiles, where an exception is caught. The files are written in this order, and a
// failure leaves the earlier ones already replaced. The directory has to exist, as opening a file
// does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sine_tables_generator DIRECTORY\n";
    return 2;
  }
  const std::string directory = std::string(argv[1]) + "/";
  return writeGeneratedFiles("sine_tables_generator",
                             {{directory + "sine_table.cpp", sineTableSource},
                              {directory + "sine_constants.h", sineConstantsSource},
                              {directory + "sine_accurate_constants.h", accurateConstantsSource}});
}
