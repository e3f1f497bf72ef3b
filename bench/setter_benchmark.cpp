// The cost of the pitch setters, in nanoseconds per call, beside the same setters as they were
// with glibc's log and pow (bench/pitch_bare.h): a frequency edit, a pitch edit of whole values
// and a pitch edit of the octave alone after a frequency edit (its fractional cents reach the
// cent power).
//
// Each benchmark alternates batches of the module's setter and batches of the bare one in one
// loop, so both run under the same machine conditions; the benchmark's time is the module's, and
// the counters give both costs per call and their ratio (module / bare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/pitch_bare.h"
#include "bench/pitch_cases.h"
#include "params/pitch.h"
#include "params/property_notifier.h"
#include "params/property_values.h"

namespace {

constexpr int CALLS_PER_BATCH = 64;

class QuietNotifier final : public PropertyNotifier {
 public:
  void propertyChanged(std::int32_t) override {}
  void editableStateChanged(PropertyRecord&) override {}
  void declare(std::int32_t, PropertyRecord&) override {}
};

using Clock = std::chrono::steady_clock;

// One batch of calls, the case index running on.
template <typename Call>
double timeBatch(std::size_t& at, Call&& call) {
  const auto start = Clock::now();
  for (int k = 0; k < CALLS_PER_BATCH; ++k) {
    call(at);
    at = (at + 1) % PITCH_CASES;
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Module, typename Bare>
void alternate(benchmark::State& state, Module&& module, Bare&& bare) {
  std::size_t moduleAt = 0;
  std::size_t bareAt = 0;
  double moduleSeconds = 0.0;
  double bareSeconds = 0.0;
  for (auto _ : state) {
    const double t = timeBatch(moduleAt, module);
    bareSeconds += timeBatch(bareAt, bare);
    moduleSeconds += t;
    state.SetIterationTime(t);
  }
  const double calls = static_cast<double>(state.iterations()) * CALLS_PER_BATCH;
  state.counters["module_ns"] = moduleSeconds * 1e9 / calls;
  state.counters["bare_ns"] = bareSeconds * 1e9 / calls;
  state.counters["ratio"] = moduleSeconds / bareSeconds;
}

void setFrequencyBenchmark(benchmark::State& state) {
  const std::vector<double> fs = benchmarkFrequencies();
  PropertyValues values;
  QuietNotifier notifier;
  pitch_bare::Pitch bare;
  alternate(
      state, [&](std::size_t i) { setFrequency(values, notifier, fs[i]); },
      [&](std::size_t i) { pitch_bare::setFrequency(bare, fs[i]); });
  benchmark::DoNotOptimize(values.cents);
  benchmark::DoNotOptimize(bare.triple[2]);
}

void setPitchBenchmark(benchmark::State& state, bool afterFrequency) {
  PropertyValues values;
  QuietNotifier notifier;
  pitch_bare::Pitch bare;
  setFrequency(values, notifier, 1000.0);
  pitch_bare::setFrequency(bare, 1000.0);
  const std::vector<PitchEdit> edits = afterFrequency
                                           ? benchmarkOctaveEdits(values.semitone, values.cents)
                                           : benchmarkWholeTriples();
  alternate(
      state,
      [&](std::size_t i) {
        PitchEdit edit = edits[i];
        setPitch(values, notifier, edit.triple);
      },
      [&](std::size_t i) {
        PitchEdit edit = edits[i];
        pitch_bare::setPitch(bare, edit.triple);
      });
  benchmark::DoNotOptimize(values.frequency);
  benchmark::DoNotOptimize(bare.frequency);
}

BENCHMARK(setFrequencyBenchmark)->Name("setFrequency")->UseManualTime();
BENCHMARK_CAPTURE(setPitchBenchmark, whole, false)->Name("setPitch/whole")->UseManualTime();
BENCHMARK_CAPTURE(setPitchBenchmark, octave_after_frequency, true)
    ->Name("setPitch/octave_after_frequency")
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
