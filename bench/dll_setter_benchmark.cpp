// The shipped DLL's pitch setters under their host's conditions: setProperty of quorvanel.dll for
// Frequency and the pitch triple, loaded by name and called through its interface table, beside
// the same setters as they were with MinGW-w64's log and pow (bench/pitch_bare.h, which compute on
// the x87) compiled in this same Win32 build, in nanoseconds per call; and setProperty for
// Amplitude, which converts nothing: the entry's own cost.
//
// Each case alternates batches of 64 calls to the DLL with batches of 64 bare calls, so both run
// under the same machine conditions, and prints both costs and their ratio (DLL / bare). Measured,
// never asserted. Run beside another build's quorvanel.dll, it measures that one.
//
//   wine build/win32/bin/dll_setter_benchmark.exe [seconds per case, default 0.5]
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/dll_interface.h"
#include "bench/performance_counter.h"
#include "bench/pitch_bare.h"
#include "bench/pitch_cases.h"

namespace {

using namespace dll_interface;

constexpr int CALLS_PER_BATCH = 64;

std::int32_t STDCALL quietHost(void*, std::int32_t code, std::int32_t p1, std::intptr_t) {
  if (code == CODE_STREAM_INFO) {
    return p1 == 0 ? 256 : 48000;
  }
  return code == CODE_SAMPLE_WIDTH ? 2 : 0;
}

// The DLL as a host holds it, one instance driven through the slots of its table.
class Instance {
 public:
  Instance() : library_(LoadLibraryA("quorvanel.dll")) {
    if (library_ == nullptr) {
      throw std::runtime_error("quorvanel.dll not found beside the benchmark");
    }
    const auto load = exported<LoadEffectFunction>(library_, "LoadEffect");
    unload_ = exported<UnLoadEffectFunction>(library_, "UnLoadEffect");
    effect_ = load(quietHost, 0, 0);
    if (effect_ == nullptr) {
      throw std::runtime_error("LoadEffect returned null");
    }
    void* const* table = *static_cast<void* const* const*>(effect_);
    set_ = reinterpret_cast<SetPropertySlot>(table[SLOT_SET_PROPERTY]);
    get_ = reinterpret_cast<GetPropertySlot>(table[SLOT_GET_PROPERTY]);
  }
  ~Instance() {
    unload_(effect_);
    FreeLibrary(library_);
  }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  void set(std::int32_t id, void* value) { set_(effect_, id, value, 0); }
  void get(std::int32_t id, void* value) { get_(effect_, id, value); }

 private:
  HMODULE library_;
  UnLoadEffectFunction unload_ = nullptr;
  void* effect_ = nullptr;
  SetPropertySlot set_ = nullptr;
  GetPropertySlot get_ = nullptr;
};

template <typename Call>
double timeBatch(std::size_t& at, Call&& call) {
  const double start = performanceCounterSeconds();
  for (int k = 0; k < CALLS_PER_BATCH; ++k) {
    call(at);
    at = (at + 1) % PITCH_CASES;
  }
  return performanceCounterSeconds() - start;
}

struct Result {
  double dllNs;
  double bareNs;
};

// Alternates a batch of each until the DLL's half has run for the given time, after a warm-up.
template <typename Dll, typename Bare>
Result alternate(Dll&& dll, Bare&& bare, double budget) {
  std::size_t dllAt = 0;
  std::size_t bareAt = 0;
  for (int warm = 0; warm < 8; ++warm) {
    timeBatch(dllAt, dll);
    timeBatch(bareAt, bare);
  }
  double dllSeconds = 0.0;
  double bareSeconds = 0.0;
  long batches = 0;
  while (dllSeconds < budget) {
    dllSeconds += timeBatch(dllAt, dll);
    bareSeconds += timeBatch(bareAt, bare);
    ++batches;
  }
  const double calls = static_cast<double>(batches) * CALLS_PER_BATCH;
  return {dllSeconds * 1e9 / calls, bareSeconds * 1e9 / calls};
}

void printRow(const char* name, const Result& r) {
  std::printf("| %s | %.1f | %.1f | %.3f |\n", name, r.dllNs, r.bareNs, r.dllNs / r.bareNs);
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 0.5;
  try {
    const std::vector<double> fs = benchmarkFrequencies();
    const std::vector<PitchEdit> wholes = benchmarkWholeTriples();
    std::printf("| setProperty | DLL ns | bare ns | ratio |\n|---|---|---|---|\n");
    {
      Instance instance;
      pitch_bare::Pitch bare;
      printRow("Frequency",
               alternate(
                   [&](std::size_t i) {
                     double f = fs[i];
                     instance.set(PROP_FREQUENCY, &f);
                   },
                   [&](std::size_t i) { pitch_bare::setFrequency(bare, fs[i]); }, budget));
    }
    {
      Instance instance;
      pitch_bare::Pitch bare;
      printRow("Pitch, whole triples", alternate(
                                           [&](std::size_t i) {
                                             PitchEdit edit = wholes[i];
                                             instance.set(PROP_PITCH, edit.triple);
                                           },
                                           [&](std::size_t i) {
                                             PitchEdit edit = wholes[i];
                                             pitch_bare::setPitch(bare, edit.triple);
                                           },
                                           budget));
    }
    {
      Instance instance;
      pitch_bare::Pitch bare;
      double f = 1000.0;
      instance.set(PROP_FREQUENCY, &f);
      pitch_bare::setFrequency(bare, f);
      double triple[3];
      instance.get(PROP_PITCH, triple);
      const std::vector<PitchEdit> octaves = benchmarkOctaveEdits(triple[1], triple[2]);
      printRow("Pitch, the octave after a frequency edit",
               alternate(
                   [&](std::size_t i) {
                     PitchEdit edit = octaves[i];
                     instance.set(PROP_PITCH, edit.triple);
                   },
                   [&](std::size_t i) {
                     PitchEdit edit = octaves[i];
                     pitch_bare::setPitch(bare, edit.triple);
                   },
                   budget));
    }
    {
      Instance instance;
      volatile double stored = 0.0;
      printRow("Amplitude (no conversion; bare: the store alone)",
               alternate(
                   [&](std::size_t i) {
                     double amplitude = 1000.0 + static_cast<double>(i);
                     instance.set(PROP_AMPLITUDE, &amplitude);
                   },
                   [&](std::size_t i) { stored = 1000.0 + static_cast<double>(i); }, budget));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dll_setter_benchmark: %s\n", error.what());
    return 1;
  }
  return 0;
}
