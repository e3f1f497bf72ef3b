// The sine on AArch64's Advanced SIMD, two lanes with fused multiply-add (which every AArch64
// processor has): the only block function there, and the scalar sine.
#include <arm_neon.h>

#include <cstdint>

#include "maths/sine/detail/sine_block_functions.h"
#include "maths/sine/detail/sine_kernel.h"
#include "maths/sine/sine.h"

namespace {
struct Neon {
  using Vector = float64x2_t;
  using Mask = decltype(Vector{} < Vector{});
  static constexpr int LANES = 2;
  static constexpr bool FUSED = true;
  // The short reduction's test of each vector costs here what the reduction saves (the block's
  // instructions per vector the same below 2^20, five more above), so every vector takes the full
  // one.
  static constexpr bool SHORT_REDUCTION = false;
  static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c) { return vfmaq_f64(c, a, b); }
  // A mask lane is all ones or all zeros.
  static bool any(Mask m) { return vmaxvq_u32(vreinterpretq_u32_s64(m)) != 0; }
  static bool all(Mask m) { return vminvq_u32(vreinterpretq_u32_s64(m)) != 0; }
  // Rows k[0..1] mod 256 of a table of four doubles as its four columns: each row loaded whole
  // into one lane of the four registers (ld4r for the first, copied to both lanes, then ld4 into
  // lane 1), so that no shuffle transposes them.
  static void tableRows(const double (*table)[4], const Mask& k, Vector (&column)[4]) {
    const float64x2x4_t rows = vld4q_dup_f64(table[static_cast<std::uint8_t>(k[0])]);
    const float64x2x4_t both = vld4q_lane_f64(table[static_cast<std::uint8_t>(k[1])], rows, 1);
    column[0] = both.val[0];
    column[1] = both.val[1];
    column[2] = both.val[2];
    column[3] = both.val[3];
  }
};
}  // namespace

void sineBlockNeon(const double* in, double* out, std::size_t count) {
  SineKernel<Neon>::block(in, out, count);
}

double sine(double x) {
  double y;
  SineKernel<Neon>::evaluateInto(&x, &y, 1);
  return y;
}
