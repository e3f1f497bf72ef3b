// The chunk conversion's cases in translation units compiled for wider instruction sets, each run
// only where the processor has that set (conversion_chunk_test.cpp).
#pragma once

#include <cstdint>

std::uint32_t chunkMismatchesAvx2Int32();
std::uint32_t chunkMismatchesAvx2Int16();
#if defined(__x86_64__)
std::uint32_t chunkMismatchesAvx512Int32();
std::uint32_t chunkMismatchesAvx512Int16();
#endif
