// The sine's block functions against SLEEF's vector sines at the same width, in nanoseconds per
// element over 4096-element blocks: each of our instruction sets beside SLEEF's 1-ulp (u10) and
// 3.5-ulp (u35) entries for the same lanes, with fused multiply-add where ours has it, and glibc's
// scalar sin for reference (sine_peers/SET/ARGUMENTS).
//
// Each benchmark alternates batches of the four functions over the same arguments in one loop, so
// all run under the same machine conditions; the benchmark's time is ours, and the counters give
// each cost per element and our ratio to each peer. A pairing is registered only where the
// processor has both sides' instruction sets (dispatch/instruction_sets.h). SLEEF is a peer here
// alone: nothing of the module links it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/sleef_sine.h"
#include "dispatch/cpu_features.h"
#include "dispatch/instruction_sets.h"
#include "dsp/sources.h"
#include "maths/sine/sine_block.h"

namespace {

constexpr std::size_t ELEMENTS = 4096;
constexpr int BLOCKS_PER_BATCH = 4;

// The arguments of one benchmark: uniform over |x| < 10, over 1e4 <= |x| <= 1e6 with either
// sign, or the plain sine's own (2 pi f n / rate at 440 Hz and 48 kHz) over the counter from
// near 0 or from just below 2^31.
enum class Arguments { small, large, frameNearZero, frameNear2To31 };

std::vector<double> argumentsOf(Arguments set) {
  std::vector<double> x(ELEMENTS);
  std::mt19937_64 random(20270104);
  switch (set) {
    case Arguments::small: {
      std::uniform_real_distribution<double> d(-10.0, 10.0);
      for (double& v : x) {
        v = d(random);
      }
      break;
    }
    case Arguments::large: {
      std::uniform_real_distribution<double> d(1e4, 1e6);
      for (double& v : x) {
        v = (random() & 1) != 0 ? d(random) : -d(random);
      }
      break;
    }
    case Arguments::frameNearZero:
    case Arguments::frameNear2To31: {
      const Tone tone{440.0, 0.8, 48000.0, 5.0, 2.0};
      const auto start = static_cast<std::uint32_t>(
          set == Arguments::frameNearZero ? CounterStart::nearZero : CounterStart::near2To31);
      for (std::uint32_t i = 0; i < ELEMENTS; ++i) {
        const auto n = static_cast<std::int32_t>(start + i);
        x[i] = plainSineArgument(tone, static_cast<double>(n));
      }
      break;
    }
  }
  return x;
}

void glibcSine(const double* in, double* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = std::sin(in[i]);
  }
}

// The largest distance in ulps between two blocks of finite results.
double largestUlps(const std::vector<double>& a, const std::vector<double>& b) {
  std::int64_t largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Ordered as integers: the sign-magnitude bits mapped to a line through 0.
    const auto ordered = [](double v) {
      const auto bits = __builtin_bit_cast(std::int64_t, v);
      return bits < 0 ? INT64_MIN - bits : bits;
    };
    const std::int64_t d = ordered(a[i]) - ordered(b[i]);
    largest = std::max(largest, d < 0 ? -d : d);
  }
  return static_cast<double>(largest);
}

using Clock = std::chrono::steady_clock;

template <typename Block>
double timeBatch(Block block, const std::vector<double>& in, std::vector<double>& out) {
  const auto start = Clock::now();
  for (int b = 0; b < BLOCKS_PER_BATCH; ++b) {
    block(in.data(), out.data(), in.size());
    keepBlock(out.data());
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One width: our block function of an instruction set and SLEEF's entries for the same lanes,
// which need no more than that set's row of the dispatch table (SLEEF's AVX entry the AVX that
// AVX2 implies).
struct Pairing {
  const char* name;
  InstructionSet set;
  SleefBlock u10;
  SleefBlock u35;
};

void peersBenchmark(benchmark::State& state, SineBlock ours, const Pairing& pairing,
                    Arguments set) {
  const std::vector<double> in = argumentsOf(set);
  std::vector<double> out(ELEMENTS);
  std::vector<double> reference(ELEMENTS);
  ours(in.data(), reference.data(), in.size());
  pairing.u10(in.data(), out.data(), in.size());
  const double u10Ulps = largestUlps(reference, out);
  double seconds[4] = {};
  for (auto _ : state) {
    const double oursSeconds = timeBatch(ours, in, out);
    seconds[1] += timeBatch(pairing.u10, in, out);
    seconds[2] += timeBatch(pairing.u35, in, out);
    seconds[3] += timeBatch(glibcSine, in, out);
    seconds[0] += oursSeconds;
    state.SetIterationTime(oursSeconds);
  }
  const double elements =
      static_cast<double>(state.iterations()) * BLOCKS_PER_BATCH * static_cast<double>(ELEMENTS);
  state.SetItemsProcessed(static_cast<std::int64_t>(elements));
  state.counters["ours_ns"] = seconds[0] * 1e9 / elements;
  state.counters["u10_ns"] = seconds[1] * 1e9 / elements;
  state.counters["u35_ns"] = seconds[2] * 1e9 / elements;
  state.counters["sin_ns"] = seconds[3] * 1e9 / elements;
  state.counters["per_u10"] = seconds[0] / seconds[1];
  state.counters["per_u35"] = seconds[0] / seconds[2];
  state.counters["per_sin"] = seconds[0] / seconds[3];
  // A check of the peer's loop, not of either sine: SLEEF's u10 is within 1 ulp of ours.
  state.counters["u10_ulps"] = u10Ulps;
}

const Pairing PAIRINGS[] = {
    {"sse2", InstructionSet::sse2, sleefSineU10Sse2, sleefSineU35Sse2},
    {"avx2", InstructionSet::avx2, sleefSineU10Avx, sleefSineU35Avx},
    {"avx2_fma", InstructionSet::avx2Fma, sleefSineU10Avx2, sleefSineU35Avx2},
    {"avx512", InstructionSet::avx512, sleefSineU10Avx512, sleefSineU35Avx512},
};

[[maybe_unused]] const bool registered = [] {
  const std::pair<const char*, Arguments> sets[] = {{"small", Arguments::small},
                                                    {"large", Arguments::large},
                                                    {"frame_n0", Arguments::frameNearZero},
                                                    {"frame_n2^31", Arguments::frameNear2To31}};
  const CpuFeatures features = cpuFeatures();
  for (const Pairing& pairing : PAIRINGS) {
    const SineBlock ours = sineBlockFor(pairing.set, features);
    if (ours == nullptr || !satisfies(features, needsOf(pairing.set))) {
      continue;
    }
    for (const auto& [setName, set] : sets) {
      const std::string name = std::string("sine_peers/") + pairing.name + "/" + setName;
      benchmark::RegisterBenchmark(name.c_str(), peersBenchmark, ours, pairing, set)
          ->UseManualTime();
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
