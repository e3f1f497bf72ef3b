// The sine on AVX2 without fused multiply-add, four lanes (compiled with -mavx2).
#include "maths/sine/detail/sine_avx2_isa.h"
#include "maths/sine/detail/sine_block_functions.h"
#include "maths/sine/detail/sine_kernel.h"

void sineBlockAvx2(const double* in, double* out, std::size_t count) {
  SineKernel<Avx2Isa<false>>::block(in, out, count);
}
