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
  static Vector fusedMultiplyAdd(Vector a, Vector b, Vector c) { return vfmaq_f64(c, a, b); }
  // A mask lane is all ones or all zeros.
  static bool any(Mask m) { return vmaxvq_u32(vreinterpretq_u32_s64(m)) != 0; }
  static bool all(Mask m) { return vminvq_u32(vreinterpretq_u32_s64(m)) != 0; }
  // Rows k[0..1] mod 256 of a table of four doubles, transposed into its four columns.
  static void tableRows(const double (*table)[4], const Mask& k, Vector (&column)[4]) {
    const double* row0 = table[static_cast<std::uint8_t>(k[0])];
    const double* row1 = table[static_cast<std::uint8_t>(k[1])];
    const Vector r0ab = vld1q_f64(row0);
    const Vector r0cd = vld1q_f64(row0 + 2);
    const Vector r1ab = vld1q_f64(row1);
    const Vector r1cd = vld1q_f64(row1 + 2);
    column[0] = vzip1q_f64(r0ab, r1ab);
    column[1] = vzip2q_f64(r0ab, r1ab);
    column[2] = vzip1q_f64(r0cd, r1cd);
    column[3] = vzip2q_f64(r0cd, r1cd);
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
