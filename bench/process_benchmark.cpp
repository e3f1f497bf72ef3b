// Throughput of process, in nanoseconds per element, beside a bare loop that evaluates the same
// formula and conversion with no frame around it, compiled for the baseline (the sines with
// glibc's sin), with the counter near 0 and near 2^31, for each variant of the frame that this
// processor runs (process/VARIANT/...); and the sine's block functions alone against glibc's sin
// over the same arguments (sine_block/SET/...), once over one block's arguments and once over the
// arguments that the frame's counter walks (sine_block_span/SET/...).
//
// Each benchmark alternates batches of process calls and batches of bare blocks in one loop, so
// both run under the same machine conditions; the benchmark's time is the frame's, and the counters
// give both costs per element and their ratio (frame / bare).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/bare_loop.h"
#include "dsp/frame_variants.h"
#include "host/exports.h"
#include "host/pin_record.h"
#include "maths/sine/sine_block.h"
#include "module/plugin.h"
#include "tests/interface/interface.h"

namespace {

constexpr int BLOCKS_PER_BATCH = 16;
constexpr std::int32_t SAMPLE_RATE = 48000;

std::int32_t ZK_STDCALL quietHost(ZKEffect*, std::int32_t code, std::int32_t, std::intptr_t) {
  return code == iface::CB_GET_STREAM_INFO ? BLOCK : 0;
}

struct Format {
  const char* name;
  std::int32_t flags;
};

const Format FORMATS[] = {
    {"f64_block", iface::PIN_F64_BLOCK},
    {"f32", iface::PIN_STREAM | iface::PIN_F32},
    {"i32", iface::PIN_STREAM | iface::PIN_I32},
    {"i16", iface::PIN_STREAM | iface::PIN_I16},
};

// An instance set up for one signal, with a pin of one format and a sample area of its own.
class Bench {
 public:
  Bench(Signal signal, std::int32_t flags, CounterStart start, FrameWriter variant)
      : effect_(static_cast<PlugIn*>(LoadEffect(quietHost, 0, 0))),
        area_(BLOCK),
        start_(static_cast<std::uint32_t>(start)) {
    effect_->frame.writer = variant;
    effect_->outputPin.sampleRate = SAMPLE_RATE;
    effect_->properties.frequency = 440.0;
    effect_->properties.amplitude = (flags & iface::PIN_I16) != 0 ? 30000.0 : 0.8;
    effect_->properties.modFrequency = 5.0;
    effect_->properties.modIndex = 2.0;
    effect_->properties.fmEnabled = signal == Signal::fmSine ? 1 : 0;
    effect_->properties.source = sourceOf(signal);
    pin_.data = area_.data();
    pin_.formatFlags = flags;
    pin_.sampleCount = BLOCK;
    outputs_[0] = &pin_;
    effect_->frame.sampleCounter = static_cast<std::int32_t>(start_);
  }
  ~Bench() { UnLoadEffect(effect_); }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  PlugIn& effect() { return *effect_; }
  void* area() { return area_.data(); }

  void process() {
    if (static_cast<std::uint32_t>(effect_->frame.sampleCounter) - start_ >= SPAN) {
      effect_->frame.sampleCounter = static_cast<std::int32_t>(start_);
    }
    effect_->process(0, outputs_, 0);
    benchmark::ClobberMemory();
  }

 private:
  static std::int32_t sourceOf(Signal signal) {
    switch (signal) {
      case Signal::sine:
      case Signal::fmSine:
        return iface::SRC_SINE;
      case Signal::sawtooth:
        return iface::SRC_SAW;
      case Signal::triangle:
        return iface::SRC_TRIANGLE;
      case Signal::square:
        return iface::SRC_SQUARE;
      case Signal::noise:
        return iface::SRC_NOISE;
    }
    return iface::SRC_SINE;
  }

  PlugIn* effect_;
  std::vector<double> area_;  // room for the widest element type
  PinRecord pin_{};
  PinRecord* outputs_[1]{};
  std::uint32_t start_;
};

using Clock = std::chrono::steady_clock;

template <typename Batch>
double timeBatch(Batch&& batch) {
  const auto start = Clock::now();
  for (int b = 0; b < BLOCKS_PER_BATCH; ++b) {
    batch();
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Reports the frame's time as the benchmark's, and both costs per element with their ratio.
void report(benchmark::State& state, double frameSeconds, double bareSeconds) {
  const double elements =
      static_cast<double>(state.iterations()) * BLOCKS_PER_BATCH * static_cast<double>(BLOCK);
  state.SetItemsProcessed(static_cast<std::int64_t>(elements));
  state.counters["frame_ns"] = frameSeconds * 1e9 / elements;
  state.counters["bare_ns"] = bareSeconds * 1e9 / elements;
  state.counters["ratio"] = frameSeconds / bareSeconds;
}

template <typename Element>
void runSignal(benchmark::State& state, Signal signal, std::int32_t flags, CounterStart start,
               FrameWriter variant) {
  Bench bench(signal, flags, start, variant);
  const PlugIn& effect = bench.effect();
  BareLoop<Element> bare(signal,
                         Tone{effect.properties.frequency, effect.properties.amplitude,
                              static_cast<double>(effect.outputPin.sampleRate),
                              effect.properties.modFrequency, effect.properties.modIndex},
                         start);
  double frameSeconds = 0.0;
  double bareSeconds = 0.0;
  for (auto _ : state) {
    const double frame = timeBatch([&] { bench.process(); });
    bareSeconds += timeBatch([&] { bare.block(); });
    frameSeconds += frame;
    state.SetIterationTime(frame);
  }
  report(state, frameSeconds, bareSeconds);
}

void signalBenchmark(benchmark::State& state, Signal signal, std::int32_t flags, CounterStart start,
                     FrameWriter variant) {
  if ((flags & iface::PIN_F64_BLOCK) != 0) {
    runSignal<double>(state, signal, flags, start, variant);
  } else if ((flags & iface::PIN_F32) != 0) {
    runSignal<float>(state, signal, flags, start, variant);
  } else if ((flags & iface::PIN_I32) != 0) {
    runSignal<std::int32_t>(state, signal, flags, start, variant);
  } else {
    runSignal<std::int16_t>(state, signal, flags, start, variant);
  }
}

// The mute clear of a block against memset of the same bytes.
void muteBenchmark(benchmark::State& state, std::int32_t flags, std::size_t elementSize) {
  Bench bench(Signal::sine, flags, CounterStart::nearZero, chosenFrameWriter());
  bench.effect().properties.mute = 1;
  std::vector<double> target(BLOCK);
  const std::size_t bytes = elementSize * BLOCK;
  double frameSeconds = 0.0;
  double bareSeconds = 0.0;
  for (auto _ : state) {
    const double frame = timeBatch([&] { bench.process(); });
    bareSeconds += timeBatch([&] {
      std::memset(target.data(), 0, bytes);
      benchmark::DoNotOptimize(target.data());
      benchmark::ClobberMemory();
    });
    frameSeconds += frame;
    state.SetIterationTime(frame);
  }
  report(state, frameSeconds, bareSeconds);
}

// The sine's block function alone over the plain sine's 256 arguments of one block, against
// glibc's sin over the same arguments: what the frame's work around the block adds shows beside
// the sine frame's ratio to its bare loop.
void sineBlockBenchmark(benchmark::State& state, SineBlock sineBlock, CounterStart start) {
  const Tone tone{440.0, 0.8, SAMPLE_RATE, 5.0, 2.0};
  std::vector<double> arguments(BLOCK);
  for (std::uint32_t i = 0; i < arguments.size(); ++i) {
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(start) + i);
    arguments[i] = plainSineArgument(tone, static_cast<double>(n));
  }
  std::vector<double> out(BLOCK);
  double blockSeconds = 0.0;
  double bareSeconds = 0.0;
  for (auto _ : state) {
    const double block = timeBatch([&] {
      sineBlock(arguments.data(), out.data(), out.size());
      keepBlock(out.data());
    });
    bareSeconds += timeBatch([&] {
      for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = std::sin(arguments[i]);
      }
      keepBlock(out.data());
    });
    blockSeconds += block;
    state.SetIterationTime(block);
  }
  report(state, blockSeconds, bareSeconds);
}

// The sine's block function over the plain sine's arguments as the frame's counter walks them: each
// batch takes the next BLOCKS_PER_BATCH blocks of the span (bench/bare_loop.h), computed untimed
// before the batch, then glibc's sin takes the same. Beside process/.../sine, what the frame adds
// to its block function on its own arguments.
void sineBlockSpanBenchmark(benchmark::State& state, SineBlock sineBlock, CounterStart start) {
  const Tone tone{440.0, 0.8, SAMPLE_RATE, 5.0, 2.0};
  constexpr std::size_t length = static_cast<std::size_t>(BLOCK);
  const auto first = static_cast<std::uint32_t>(start);
  std::uint32_t counter = first;
  std::vector<double> arguments(length * BLOCKS_PER_BATCH);
  std::vector<double> out(length);
  double blockSeconds = 0.0;
  double bareSeconds = 0.0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      const auto n = static_cast<std::int32_t>(counter + static_cast<std::uint32_t>(i));
      arguments[i] = plainSineArgument(tone, static_cast<double>(n));
    }
    counter += static_cast<std::uint32_t>(arguments.size());
    if (counter - first >= SPAN) {
      counter = first;
    }
    int b = 0;
    const double block = timeBatch([&] {
      sineBlock(arguments.data() + length * static_cast<std::size_t>(b++), out.data(), length);
      keepBlock(out.data());
    });
    b = 0;
    bareSeconds += timeBatch([&] {
      const double* const in = arguments.data() + length * static_cast<std::size_t>(b++);
      for (std::size_t i = 0; i < length; ++i) {
        out[i] = std::sin(in[i]);
      }
      keepBlock(out.data());
    });
    blockSeconds += block;
    state.SetIterationTime(block);
  }
  report(state, blockSeconds, bareSeconds);
}

struct NamedSignal {
  const char* name;
  Signal signal;
};

const NamedSignal SIGNALS[] = {
    {"sine", Signal::sine},         {"fm_sine", Signal::fmSine}, {"sawtooth", Signal::sawtooth},
    {"triangle", Signal::triangle}, {"square", Signal::square},  {"noise", Signal::noise},
};

[[maybe_unused]] const bool registered = [] {
  const std::pair<const char*, CounterStart> starts[] = {{"n0", CounterStart::nearZero},
                                                         {"n2^31", CounterStart::near2To31}};
  const std::pair<const char*, InstructionSet> variants[] = {{"sse2", InstructionSet::sse2},
                                                             {"sse41", InstructionSet::sse41},
                                                             {"avx2", InstructionSet::avx2},
                                                             {"avx512", InstructionSet::avx512}};
  for (const auto& [variantName, set] : variants) {
    const FrameWriter variant = frameWriterFor(set);
    if (variant == nullptr) {
      continue;
    }
    for (const auto& [startName, start] : starts) {
      for (const NamedSignal& s : SIGNALS) {
        for (const Format& f : FORMATS) {
          const std::string name =
              std::string("process/") + variantName + "/" + s.name + "/" + f.name + "/" + startName;
          benchmark::RegisterBenchmark(name.c_str(), signalBenchmark, s.signal, f.flags, start,
                                       variant)
              ->UseManualTime();
        }
      }
    }
  }
  const std::pair<const char*, InstructionSet> sineSets[] = {{"sse2", InstructionSet::sse2},
                                                             {"avx2", InstructionSet::avx2},
                                                             {"avx2_fma", InstructionSet::avx2Fma},
                                                             {"avx512", InstructionSet::avx512}};
  for (const auto& [setName, set] : sineSets) {
    const SineBlock sineBlock = sineBlockFor(set);
    if (sineBlock == nullptr) {
      continue;
    }
    for (const auto& [startName, start] : starts) {
      const std::string name = std::string("sine_block/") + setName + "/" + startName;
      benchmark::RegisterBenchmark(name.c_str(), sineBlockBenchmark, sineBlock, start)
          ->UseManualTime();
      const std::string spanName = std::string("sine_block_span/") + setName + "/" + startName;
      benchmark::RegisterBenchmark(spanName.c_str(), sineBlockSpanBenchmark, sineBlock, start)
          ->UseManualTime();
    }
  }
  const std::size_t widths[] = {sizeof(double), sizeof(float), sizeof(std::int32_t),
                                sizeof(std::int16_t)};
  for (std::size_t i = 0; i < std::size(FORMATS); ++i) {
    const std::string name = std::string("mute_clear/") + FORMATS[i].name;
    benchmark::RegisterBenchmark(name.c_str(), muteBenchmark, FORMATS[i].flags, widths[i])
        ->UseManualTime();
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
