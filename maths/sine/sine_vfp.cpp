// The sine on 32-bit ARM's VFP unit, one lane without fused multiply-add (Advanced SIMD has no
// double lanes, and the armhf baseline, VFPv3-D16, no fused multiply-add): the only block function
// there, and the scalar sine. The lane is a one-element vector of GCC's vector extension, which the
// compiler lowers to the unit's scalar instructions.
#include "maths/sine/detail/sine_block_functions.h"
#include "maths/sine/detail/sine_kernel.h"
#include "maths/sine/sine.h"

namespace {
struct Vfp {
  using Vector = double __attribute__((vector_size(8)));
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 1;
  static constexpr bool FUSED = false;
  static bool any(Mask m) { return m[0] != 0; }
  static bool all(Mask m) { return m[0] != 0; }
};
}  // namespace

void sineBlockVfp(const double* in, double* out, std::size_t count) {
  SineKernel<Vfp>::block(in, out, count);
}

double sine(double x) {
  double y;
  SineKernel<Vfp>::evaluateInto(&x, &y, 1);
  return y;
}
