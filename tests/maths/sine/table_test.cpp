// The sine's table of sin and cos at multiples of pi/128 against MPFR: every hi is the double
// nearest to the value and every lo the double nearest to the rest. Native builds only.
#include <gtest/gtest.h>
#include <mpfr.h>

#include "maths/sine/detail/sine_table.h"
#include "tests/support/sine/double_bits.h"

namespace {

// Zero where MPFR's value is only the trace of the 400-bit pi, below 2^-300.
void clearTrace(mpfr_t value) {
  if (!mpfr_zero_p(value) && mpfr_get_exp(value) < -300) {
    mpfr_set_zero(value, 1);
  }
}

// hi and lo of sin (column 0) or cos (column 2) of j pi / 128, from 400 bits.
struct Split {
  double hi;
  double lo;
};
Split exactSplit(int j, bool cosine) {
  mpfr_t angle;
  mpfr_t value;
  mpfr_init2(angle, 400);
  mpfr_init2(value, 400);
  mpfr_const_pi(angle, MPFR_RNDN);
  mpfr_mul_si(angle, angle, j, MPFR_RNDN);
  mpfr_div_2ui(angle, angle, 7, MPFR_RNDN);
  if (cosine) {
    mpfr_cos(value, angle, MPFR_RNDN);
  } else {
    mpfr_sin(value, angle, MPFR_RNDN);
  }
  clearTrace(value);  // sin and cos of multiples of pi/2
  const double hi = mpfr_get_d(value, MPFR_RNDN);
  mpfr_sub_d(value, value, hi, MPFR_RNDN);
  clearTrace(value);  // the rest of 1 or -1
  const Split split{hi, mpfr_get_d(value, MPFR_RNDN)};
  mpfr_clear(angle);
  mpfr_clear(value);
  return split;
}

TEST(SineTable, EveryEntryIsTheNearestSplitOfItsValue) {
  for (int j = 0; j < 256; ++j) {
    for (const bool cosine : {false, true}) {
      const Split want = exactSplit(j, cosine);
      const double* entry = SINE_TABLE[j] + (cosine ? 2 : 0);
      EXPECT_EQ(bitsOf(entry[0]), bitsOf(want.hi)) << "j " << j << (cosine ? " cos" : " sin");
      EXPECT_EQ(bitsOf(entry[1]), bitsOf(want.lo)) << "j " << j << (cosine ? " cos" : " sin");
    }
  }
}

}  // namespace
