/*
 * Looks semitone powers up in a table and computes cent powers, repeating them accurately where
 * the fast result's error bound leaves the rounding undecided.
 */
#include "maths/pitch/power.h"

#include "maths/exact/double_double.h"
#include "maths/pitch/detail/accurate_paths.h"
#include "maths/pitch/detail/cent_power_fast_path.h"
#include "maths/pitch/generated/power_table.h"

double semitonePower(int n) {
  return SEMITONE_POWERS[n - SEMITONE_POWER_LOWEST];
}

double centPower(double c) {
  const cent_power_fast_path::Result fast = cent_power_fast_path::evaluate(c);
  double rounded;
  if (roundsCertainly(fast.value, fast.bound, rounded)) {
    return rounded;
  }
  return accurateCentPower(c);
}
