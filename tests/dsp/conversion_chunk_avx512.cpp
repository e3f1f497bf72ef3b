// The conversion of a chunk compiled for AVX-512, as the frame's AVX-512 variant compiles it; run
// only where the processor has it (conversion_chunk_test.cpp).
#include "tests/dsp/conversion_chunk_cases.h"
#include "tests/dsp/conversion_chunk_variants.h"

std::uint32_t chunkMismatchesAvx512Int32() {
  return chunkMismatches<std::int32_t>();
}

std::uint32_t chunkMismatchesAvx512Int16() {
  return chunkMismatches<std::int16_t>();
}
