// MPFR with the exponent range of a binary format, so that a result is rounded once, at its own
// precision, subnormals included; the previous range comes back when the guard ends.
#pragma once

#include <mpfr.h>

// The exponent ranges of double and float, subnormals included.
inline constexpr mpfr_exp_t DOUBLE_EMIN = -1073;
inline constexpr mpfr_exp_t DOUBLE_EMAX = 1024;
inline constexpr mpfr_exp_t FLOAT_EMIN = -148;
inline constexpr mpfr_exp_t FLOAT_EMAX = 128;

class MpfrExponentRange {
 public:
  MpfrExponentRange(mpfr_exp_t emin, mpfr_exp_t emax)
      : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
  }
  ~MpfrExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  MpfrExponentRange(const MpfrExponentRange&) = delete;
  MpfrExponentRange& operator=(const MpfrExponentRange&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
};
