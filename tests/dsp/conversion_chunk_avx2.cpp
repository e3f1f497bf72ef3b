// The conversion of a chunk compiled for AVX2, as the frame's AVX2 variant compiles it; run only
// where the processor has AVX2 (conversion_chunk_test.cpp).
#include "tests/dsp/conversion_chunk_variants.h"

#include "tests/dsp/conversion_chunk_cases.h"

std::uint32_t chunkMismatchesAvx2Int32() {
  return chunkMismatches<std::int32_t>();
}

std::uint32_t chunkMismatchesAvx2Int16() {
  return chunkMismatches<std::int16_t>();
}
