/*
 * Computes the natural logarithm by a fast evaluation with an error bound, repeated accurately
 * only where that bound leaves the rounding undecided.
 */
#include "maths/pitch/logarithm.h"

#include "maths/exact/double_double.h"
#include "maths/pitch/detail/accurate_paths.h"
#include "maths/pitch/detail/logarithm_fast_path.h"

double logarithm(double x) {
  const logarithm_fast_path::Result fast = logarithm_fast_path::evaluate(x);
  double result;
  if (roundsCertainly(fast.value, fast.bound, result)) {
    return result;
  }
  return accurateLogarithm(x);
}
