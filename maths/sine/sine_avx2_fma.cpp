// The sine on AVX2 with fused multiply-add, four lanes (compiled with -mavx2 -mfma): the exact
// products take two operations instead of Veltkamp's and Dekker's seventeen.
#include "maths/sine/detail/sine_avx2_isa.h"
#include "maths/sine/detail/sine_block_functions.h"
#include "maths/sine/detail/sine_kernel.h"

void sineBlockAvx2Fma(const double* in, double* out, std::size_t count) {
  SineKernel<Avx2Isa<true>>::block(in, out, count);
}
