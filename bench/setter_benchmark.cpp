// The cost of the pitch setters, in nanoseconds per call: a frequency edit, a pitch edit of whole
// values and a pitch edit of the octave alone after a frequency edit (its fractional cents reach
// the cent power). Each benchmark times batches of calls; the counter module_ns gives the cost per
// call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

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

template <typename Module>
void timeCalls(benchmark::State& state, Module&& module) {
  std::size_t at = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const double t = timeBatch(at, module);
    seconds += t;
    state.SetIterationTime(t);
  }
  state.counters["module_ns"] =
      seconds * 1e9 / (static_cast<double>(state.iterations()) * CALLS_PER_BATCH);
}

void setFrequencyBenchmark(benchmark::State& state) {
  const std::vector<double> fs = benchmarkFrequencies();
  PropertyValues values;
  QuietNotifier notifier;
  timeCalls(state, [&](std::size_t i) { setFrequency(values, notifier, fs[i]); });
  benchmark::DoNotOptimize(values.cents);
}

void setPitchBenchmark(benchmark::State& state, bool afterFrequency) {
  PropertyValues values;
  QuietNotifier notifier;
  setFrequency(values, notifier, 1000.0);
  const std::vector<PitchEdit> edits = afterFrequency
                                           ? benchmarkOctaveEdits(values.semitone, values.cents)
                                           : benchmarkWholeTriples();
  timeCalls(state, [&](std::size_t i) {
    PitchEdit edit = edits[i];
    setPitch(values, notifier, edit.triple);
  });
  benchmark::DoNotOptimize(values.frequency);
}

BENCHMARK(setFrequencyBenchmark)->Name("setFrequency")->UseManualTime();
BENCHMARK_CAPTURE(setPitchBenchmark, whole, false)->Name("setPitch/whole")->UseManualTime();
BENCHMARK_CAPTURE(setPitchBenchmark, octave_after_frequency, true)
    ->Name("setPitch/octave_after_frequency")
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
