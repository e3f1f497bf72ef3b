#include "maths/pitch/level.h"

#include "maths/pitch/detail/level_path.h"
#include "maths/pitch/power.h"

namespace {

// Scales in two steps beyond this, each by a power of two within the normal range.
constexpr int SCALE_STEP = 1000;

}  // namespace

double amplitudeRatio(double decibels) {
  if (decibels > level_path::LEVEL_LIMIT) {
    return __builtin_inf();
  }
  if (decibels < -level_path::LEVEL_LIMIT) {
    return 0.0;
  }
  const level_path::Result result = level_path::evaluate(decibels);
  // hi is hi + lo rounded to nearest; times 2^k it stays exact while normal, rounds once more below
  // 2^-1022 (the second step down) and becomes +infinity above the largest double.
  double ratio = result.value.hi;
  int k = result.k;
  if (k > SCALE_STEP) {
    ratio *= powerOfTwo(SCALE_STEP);
    k -= SCALE_STEP;
  } else if (k < -SCALE_STEP) {
    ratio *= powerOfTwo(k + SCALE_STEP);
    k = -SCALE_STEP;
  }
  return ratio * powerOfTwo(k);
}
