// The shipped DLL under its host's conditions: process of quorvanel.dll, loaded by name and called
// through its interface table, beside a bare loop of the same formula and conversion compiled in
// this same Win32 build (the sines with MinGW-w64's sin), in nanoseconds per element, with the
// counter near 0 and near 2^31.
//
// Google Benchmark does not build for this target here, so this is a small timer of the same shape
// as the native process benchmark: each case alternates batches of 16 process calls with batches
// of 16 bare blocks, so both halves run under the same machine conditions, and prints the two
// costs per element and their ratio (DLL / bare). Measured, never asserted.
//
//   wine build/win32/bin/dll_benchmark.exe [seconds per case, default 0.5] [DLL] [SOURCES]
//
// DLL is quorvanel.dll by default, as a host loads it; a test copy with one frame variant forced
// (variants\sse2\quorvanel.dll, ...) measures that variant. SOURCES, a comma-separated list of the
// rows' names (sine,fm_sine), measures those rows alone and skips the mute clear; by default every
// row and the mute clear are measured.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bare_loop.h"
#include "bench/dll_interface.h"
#include "bench/performance_counter.h"

namespace {

// The bare loop's conversions (bench/bare_loop.h) bring the module's pin header along: a name both
// declare is taken from dll_interface by its full name.
using namespace dll_interface;

constexpr int BLOCKS_PER_BATCH = 16;
constexpr std::int32_t SAMPLE_RATE = 48000;
// Half of it lies below the tone's 440 Hz.
constexpr std::int32_t GATE_CLOSING_RATE = 800;

// The pin formats, as plain numbers.
constexpr std::uint32_t PIN_STREAM = 0x1;
constexpr std::uint32_t PIN_F64_BLOCK = 0x2;
constexpr std::uint32_t PIN_I32 = 0x4;
constexpr std::uint32_t PIN_I16 = 0x8;
constexpr std::uint32_t PIN_F32 = 0x20;

std::int32_t IFACE_STDCALL quietHost(void*, std::int32_t code, std::int32_t p1, std::intptr_t) {
  if (code == iface::CB_GET_STREAM_INFO) {
    return p1 == 0 ? BLOCK : SAMPLE_RATE;
  }
  return code == iface::CB_GET_SAMPLE_WIDTH ? 2 : 0;
}

struct Format {
  const char* name;
  std::uint32_t flags;
};

const Format FORMATS[] = {
    {"f64_block", PIN_F64_BLOCK},
    {"f32", PIN_STREAM | PIN_F32},
    {"i32", PIN_STREAM | PIN_I32},
    {"i16", PIN_STREAM | PIN_I16},
};

struct NamedSignal {
  const char* name;
  Signal signal;
  std::int32_t source;
};

const NamedSignal SIGNALS[] = {
    {"sine", Signal::sine, 0},         {"fm_sine", Signal::fmSine, 0},
    {"sawtooth", Signal::sawtooth, 1}, {"triangle", Signal::triangle, 2},
    {"square", Signal::square, 3},     {"noise", Signal::noise, 4},
};

// The DLL as a host holds it: loaded by name, its exports found by name.
class Library {
 public:
  explicit Library(const char* path) : handle_(LoadLibraryA(path)) {
    if (handle_ == nullptr) {
      throw std::runtime_error(std::string(path) + " not found beside the benchmark");
    }
    load = exported<LoadEffectFunction>(handle_, "LoadEffect");
    unload = exported<UnLoadEffectFunction>(handle_, "UnLoadEffect");
  }
  ~Library() { FreeLibrary(handle_); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  LoadEffectFunction load;
  UnLoadEffectFunction unload;

 private:
  HMODULE handle_;
};

// One instance set up for a signal, with a pin of one format and a sample area of its own, driven
// through the slots of its table.
class Instance {
 public:
  Instance(const Library& library, const NamedSignal& signal, std::uint32_t flags,
           CounterStart start)
      : library_(library),
        effect_(library.load(quietHost, 0, 0)),
        area_(BLOCK),
        start_(static_cast<std::uint32_t>(start)),
        moves_(signal.signal != Signal::noise) {
    if (effect_ == nullptr) {
      throw std::runtime_error("LoadEffect returned null");
    }
    table_ = *static_cast<void* const* const*>(effect_);
    set<std::int32_t>(iface::PROP_SOURCE, signal.source);
    set<std::int32_t>(iface::PROP_FM_ENABLE, signal.signal == Signal::fmSine ? 1 : 0);
    set<double>(iface::PROP_AMPLITUDE, amplitudeFor(flags));
    set<double>(iface::PROP_MOD_FREQUENCY, 5.0);
    set<double>(iface::PROP_MOD_INDEX, 2.0);
    pin_[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(area_.data()));
    pin_[1] = flags;
    pin_[3] = BLOCK;
    outputs_[0] = pin_;
    process_ = reinterpret_cast<ProcessSlot>(table_[iface::SLOT_PROCESS]);
    reset_ = reinterpret_cast<ResetSlot>(table_[iface::SLOT_RESET]);
    restart();
  }
  ~Instance() { library_.unload(effect_); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  static double amplitudeFor(std::uint32_t flags) { return (flags & PIN_I16) != 0 ? 30000.0 : 0.8; }

  template <typename Value>
  void set(std::int32_t id, Value value) {
    reinterpret_cast<SetPropertySlot>(table_[iface::SLOT_SET_PROPERTY])(effect_, id, &value, 0);
  }

  // Untimed, before each batch: back to the start when the batch would leave the span.
  void prepareBatch() {
    if (moves_ && counter_ - start_ > SPAN - BLOCKS_PER_BATCH * BLOCK) {
      restart();
    }
  }

  void process() {
    process_(effect_, 0, outputs_, 0);
    counter_ += BLOCK;
    __asm__ volatile("" : : : "memory");
  }

 private:
  const Library& library_;
  void* effect_;
  void* const* table_ = nullptr;
  ProcessSlot process_ = nullptr;
  ResetSlot reset_ = nullptr;
  std::vector<double> area_;  // room for the widest element type
  std::uint32_t pin_[15] = {};
  std::uint32_t* outputs_[1] = {};
  std::uint32_t start_;
  bool moves_;  // noise leaves the counter where it is
  std::uint32_t counter_ = 0;

  // Brings the counter to the start: reset, then, at a sample rate that closes the Nyquist gate
  // for the tone, long blocks that only clear the area and move the counter on.
  void restart() {
    reset_(effect_);
    counter_ = 0;
    if (moves_ && start_ != 0) {
      constexpr std::uint32_t STRIDE = 1u << 24;
      std::vector<double> scratch(STRIDE / 4);  // STRIDE 16-bit elements
      std::uint32_t pin[15] = {};
      pin[0] = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(scratch.data()));
      pin[1] = PIN_STREAM | PIN_I16;
      std::uint32_t* outputs[1] = {pin};
      const auto setRate = reinterpret_cast<SetSampleRateSlot>(table_[iface::SLOT_SET_SAMPLE_RATE]);
      setRate(effect_, GATE_CLOSING_RATE, iface::SIDE_OUTPUT);
      while (counter_ != start_) {
        const std::uint32_t length = start_ - counter_ < STRIDE ? start_ - counter_ : STRIDE;
        pin[3] = length;
        process_(effect_, 0, outputs, 0);
        counter_ += length;
      }
      setRate(effect_, SAMPLE_RATE, iface::SIDE_OUTPUT);
    }
  }
};

template <typename Batch>
double timeBatch(Batch&& batch) {
  const double start = performanceCounterSeconds();
  for (int b = 0; b < BLOCKS_PER_BATCH; ++b) {
    batch();
  }
  return performanceCounterSeconds() - start;
}

struct Result {
  double frameNs;
  double bareNs;
  double ratio() const { return frameNs / bareNs; }
};

// Alternates a batch of each until the DLL's half has run for the given time, after a warm-up.
template <typename Frame, typename Bare>
Result alternate(Instance& instance, Frame&& frame, Bare&& bare, double budget) {
  for (int warm = 0; warm < 8; ++warm) {
    instance.prepareBatch();
    timeBatch(frame);
    timeBatch(bare);
  }
  double frameSeconds = 0.0;
  double bareSeconds = 0.0;
  long batches = 0;
  while (frameSeconds < budget) {
    instance.prepareBatch();
    frameSeconds += timeBatch(frame);
    bareSeconds += timeBatch(bare);
    ++batches;
  }
  const double elements = static_cast<double>(batches) * BLOCKS_PER_BATCH * BLOCK;
  return {frameSeconds * 1e9 / elements, bareSeconds * 1e9 / elements};
}

template <typename Element>
Result measureSignal(const Library& library, const NamedSignal& signal, std::uint32_t flags,
                     CounterStart start, double budget) {
  Instance instance(library, signal, flags, start);
  BareLoop<Element> bare(signal.signal,
                         Tone{440.0, Instance::amplitudeFor(flags), SAMPLE_RATE, 5.0, 2.0}, start);
  return alternate(
      instance, [&] { instance.process(); }, [&] { bare.block(); }, budget);
}

Result measure(const Library& library, const NamedSignal& signal, std::uint32_t flags,
               CounterStart start, double budget) {
  if ((flags & PIN_F64_BLOCK) != 0) {
    return measureSignal<double>(library, signal, flags, start, budget);
  }
  if ((flags & PIN_F32) != 0) {
    return measureSignal<float>(library, signal, flags, start, budget);
  }
  if ((flags & PIN_I32) != 0) {
    return measureSignal<std::int32_t>(library, signal, flags, start, budget);
  }
  return measureSignal<std::int16_t>(library, signal, flags, start, budget);
}

// The mute clear of a block against memset of the same bytes, per block.
Result measureMute(const Library& library, std::uint32_t flags, std::size_t elementSize,
                   double budget) {
  Instance instance(library, SIGNALS[0], flags, CounterStart::nearZero);
  instance.set<std::int32_t>(iface::PROP_MUTE, 1);
  std::vector<double> target(BLOCK);
  const Result perElement = alternate(
      instance, [&] { instance.process(); },
      [&] {
        std::memset(target.data(), 0, elementSize * BLOCK);
        __asm__ volatile("" : : "r"(target.data()) : "memory");
      },
      budget);
  return {perElement.frameNs * BLOCK, perElement.bareNs * BLOCK};
}

// Whether the row's name is one of the comma-separated names, or there is no list.
bool listed(const char* names, const char* name) {
  if (names == nullptr) {
    return true;
  }
  const std::string list = std::string(",") + names + ",";
  return list.find(std::string(",") + name + ",") != std::string::npos;
}

void printRow(const char* name, const Result (&results)[std::size(FORMATS)], int digits) {
  std::printf("| %s |", name);
  for (const Result& r : results) {
    std::printf(" %.*f / %.*f (%.3f) |", digits, r.frameNs, digits, r.bareNs, r.ratio());
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 0.5;
  const char* const sources = argc > 3 ? argv[3] : nullptr;
  try {
    const Library library(argc > 2 ? argv[2] : "quorvanel.dll");
    double slowest = 0.0;
    const std::pair<const char*, CounterStart> starts[] = {
        {"counter near 0", CounterStart::nearZero}, {"counter near 2^31", CounterStart::near2To31}};
    for (const auto& [startName, start] : starts) {
      std::printf("\n| source, %s | f64_block: DLL / bare ns (ratio) | f32 | i32 | i16 |\n",
                  startName);
      std::printf("|---|---|---|---|---|\n");
      for (const NamedSignal& signal : SIGNALS) {
        if (!listed(sources, signal.name)) {
          continue;
        }
        Result results[std::size(FORMATS)];
        for (std::size_t f = 0; f < std::size(FORMATS); ++f) {
          results[f] = measure(library, signal, FORMATS[f].flags, start, budget);
          slowest = results[f].frameNs > slowest ? results[f].frameNs : slowest;
        }
        printRow(signal.name, results, 2);
      }
    }
    if (sources != nullptr) {
      std::printf("\nslowest case: %.2f ns per element\n", slowest);
      return 0;
    }
    std::printf("\n| mute clear, ns per %d-element block | f64_block | f32 | i32 | i16 |\n", BLOCK);
    std::printf("|---|---|---|---|---|\n");
    const std::size_t widths[] = {sizeof(double), sizeof(float), sizeof(std::int32_t),
                                  sizeof(std::int16_t)};
    Result mutes[std::size(FORMATS)];
    for (std::size_t f = 0; f < std::size(FORMATS); ++f) {
      mutes[f] = measureMute(library, FORMATS[f].flags, widths[f], budget);
    }
    printRow("process / memset", mutes, 1);
    std::printf("\nslowest case: %.2f ns per element, %.0f instances per core at %d Hz\n", slowest,
                1e9 / (slowest * SAMPLE_RATE), SAMPLE_RATE);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dll_benchmark: %s\n", error.what());
    return 1;
  }
  return 0;
}
