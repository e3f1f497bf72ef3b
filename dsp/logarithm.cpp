/*
 * Computes ln(x) from a fast estimate, with a slower fixed-point fallback.
 */
#include "dsp/logarithm.h"

#include "dsp/double_double.h"
#include "dsp/logarithm_accurate.h"
#include "dsp/logarithm_fast_path.h"

double logarithm(double x) {
  const logarithm_fast_path::Result fast = logarithm_fast_path::evaluate(x);
  double result;
  // An understated bound would let a misrounded result skip the fallback.
  if (roundsCertainly(fast.value, fast.bound, result)) {
    return result;
  }
  return accurateLogarithm(x);
}
