// The conversion of a chunk of values into integer elements against the scalar conversion, element
// by element, over values that meet every clamp, NaN and the truncation at each lane position and
// in each remainder. Included by one translation unit per instruction set that has lanes of its
// own (conversion_chunk_test.cpp, conversion_chunk_avx2.cpp, conversion_chunk_avx512.cpp), so it
// uses no library code that the linker could share between them.
#pragma once

#include <cstdint>
#include <limits>

#include "dsp/detail/conversion_chunk.h"

namespace {

constexpr double CHUNK_CASES[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0.0,
    -0.0,
    0.5,
    -0.5,
    0.9999999999999999,
    -0.9999999999999999,
    1.5,
    -1.5,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::min(),
    12345.678,
    -9876.5,
    32766.999999999996,
    32767.0,
    32767.5,
    32768.0,
    -32768.0,
    -32768.5,
    -32769.0,
    2147483646.9999998,
    2147483647.0,
    2147483647.5,
    2147483648.0,
    -2147483648.0,
    -2147483648.9999995,
    -2147483649.0,
    1.0e300,
    -1.0e300,
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
};
constexpr std::uint32_t CHUNK_CASE_COUNT = sizeof(CHUNK_CASES) / sizeof(CHUNK_CASES[0]);
// Longer than two cases tables, so that every length's remainder and every lane position is met.
constexpr std::uint32_t CHUNK_LONGEST = 2 * CHUNK_CASE_COUNT + 9;

// Elements of one type that differ from the scalar conversion, over every length up to
// CHUNK_LONGEST and every rotation of the cases; an element past the length must stay untouched.
template <typename Integer>
std::uint32_t chunkMismatches() {
  constexpr Integer UNTOUCHED = 0x5A5A;
  std::uint32_t mismatches = 0;
  double values[CHUNK_LONGEST];
  Integer out[CHUNK_LONGEST + 1];
  for (std::uint32_t rotation = 0; rotation < CHUNK_CASE_COUNT; ++rotation) {
    for (std::uint32_t i = 0; i < CHUNK_LONGEST; ++i) {
      values[i] = CHUNK_CASES[(i + rotation) % CHUNK_CASE_COUNT];
    }
    for (std::uint32_t length = 0; length <= CHUNK_LONGEST; ++length) {
      for (Integer& element : out) {
        element = UNTOUCHED;
      }
      convertChunk(out, values, length);
      for (std::uint32_t i = 0; i < length; ++i) {
        mismatches += out[i] == convertSample<Integer>(values[i]) ? 0u : 1u;
      }
      mismatches += out[length] == UNTOUCHED ? 0u : 1u;
    }
  }
  return mismatches;
}

}  // namespace
