// The sine's block functions of the Win32 build alone, each against MinGW-w64's sin over the same
// arguments, in nanoseconds per element: what the DLL's plain sine costs without its frame, beside
// dll_benchmark's figures of the whole process call. The arguments are the plain sine's, 2 pi f n
// / rate at 440 Hz and 48 kHz, for 256 successive n of a counter that walks the same span as
// dll_benchmark's from near 0 and from just below 2^31 (bench/bare_loop.h); each case alternates
// batches of 16 blocks of the block function and of the sin loop over one block's arguments, which
// are computed untimed before the pair. Measured, never asserted.
//
//   wine build/win32/bin/dll_sine_block_benchmark.exe [seconds per case, default 0.5]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/performance_counter.h"
#include "maths/sine/sine_block.h"

namespace {

constexpr int BLOCKS_PER_BATCH = 16;

struct Result {
  double blockNs;
  double sinNs;
};

Result measure(SineBlock sineBlock, CounterStart start, double budget) {
  const Tone tone{440.0, 0.8, 48000.0, 5.0, 2.0};
  const auto first = static_cast<std::uint32_t>(start);
  std::uint32_t counter = first;
  std::vector<double> arguments(static_cast<std::size_t>(BLOCK));
  std::vector<double> out(static_cast<std::size_t>(BLOCK));
  double blockSeconds = 0.0;
  double sinSeconds = 0.0;
  long batches = 0;
  for (int warm = -8; blockSeconds < budget; ++warm) {
    constexpr auto length = static_cast<std::uint32_t>(BLOCK);
    for (std::uint32_t i = 0; i < length; ++i) {
      const double n = static_cast<double>(static_cast<std::int32_t>(counter + i));
      arguments[i] = plainSineArgument(tone, n);
    }
    counter = counter - first >= SPAN - length ? first : counter + length;
    const double t0 = performanceCounterSeconds();
    for (int b = 0; b < BLOCKS_PER_BATCH; ++b) {
      sineBlock(arguments.data(), out.data(), out.size());
      keepBlock(out.data());
    }
    const double t1 = performanceCounterSeconds();
    for (int b = 0; b < BLOCKS_PER_BATCH; ++b) {
      for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = std::sin(arguments[i]);
      }
      keepBlock(out.data());
    }
    const double t2 = performanceCounterSeconds();
    if (warm >= 0) {
      blockSeconds += t1 - t0;
      sinSeconds += t2 - t1;
      ++batches;
    }
  }
  const double elements = static_cast<double>(batches) * BLOCKS_PER_BATCH * BLOCK;
  return {blockSeconds * 1e9 / elements, sinSeconds * 1e9 / elements};
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 0.5;
  const std::pair<const char*, InstructionSet> sets[] = {{"SSE2", InstructionSet::sse2},
                                                         {"AVX2", InstructionSet::avx2},
                                                         {"AVX2 and FMA", InstructionSet::avx2Fma}};
  std::printf(
      "| block function | ns per element near 0 | / MinGW-w64 `sin` (its ns) | near 2^31 | "
      "/ MinGW-w64 `sin` (its ns) |\n|---|---|---|---|---|\n");
  for (const auto& [name, set] : sets) {
    const SineBlock sineBlock = sineBlockFor(set);
    if (sineBlock == nullptr) {
      continue;
    }
    const Result low = measure(sineBlock, CounterStart::nearZero, budget);
    const Result high = measure(sineBlock, CounterStart::near2To31, budget);
    std::printf("| %s | %.2f | %.3f (%.2f) | %.2f | %.3f (%.2f) |\n", name, low.blockNs,
                low.blockNs / low.sinNs, low.sinNs, high.blockNs, high.blockNs / high.sinNs,
                high.sinNs);
  }
  return 0;
}
