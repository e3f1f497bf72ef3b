// The conversion of a chunk of values into integer elements (dsp/detail/conversion_chunk.h) gives
// the scalar conversion's element for every value, lane position and remainder: compiled here for
// the baseline, for AVX2 in conversion_chunk_avx2.cpp and for AVX-512 in
// conversion_chunk_avx512.cpp.
#include <gtest/gtest.h>

#include "dsp/frame_variants.h"
#include "tests/dsp/conversion_chunk_cases.h"
#include "tests/dsp/conversion_chunk_variants.h"

namespace {

TEST(ConversionChunk, BaselineLanesGiveTheScalarConversion) {
  EXPECT_EQ(chunkMismatches<std::int32_t>(), 0u);
  EXPECT_EQ(chunkMismatches<std::int16_t>(), 0u);
}

TEST(ConversionChunk, Avx2LanesGiveTheScalarConversion) {
  if (frameWriterFor(InstructionSet::avx2) == nullptr) {
    GTEST_SKIP() << "this processor has no AVX2";
  }
  EXPECT_EQ(chunkMismatchesAvx2Int32(), 0u);
  EXPECT_EQ(chunkMismatchesAvx2Int16(), 0u);
}

#if defined(__x86_64__)
TEST(ConversionChunk, Avx512LanesGiveTheScalarConversion) {
  if (frameWriterFor(InstructionSet::avx512) == nullptr) {
    GTEST_SKIP() << "this processor lacks AVX-512 F, DQ, VL or BW";
  }
  EXPECT_EQ(chunkMismatchesAvx512Int32(), 0u);
  EXPECT_EQ(chunkMismatchesAvx512Int16(), 0u);
}
#endif

}  // namespace
