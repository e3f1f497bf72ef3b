// The shipped DLL's pitch setters under their host's conditions: setProperty of quorvanel.dll for
// Frequency and the pitch triple, loaded by name and called through its interface table, in
// nanoseconds per call; and setProperty for Amplitude, which converts nothing: the entry's own
// cost. Measured, never asserted. Run beside another build's quorvanel.dll, it measures that one.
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
#include "bench/pitch_cases.h"

namespace {

using namespace dll_interface;

// At 64 calls between two clock reads, the cost of the reads is spread thinly, and 16 batches walk
// the 1024 cases once.
constexpr int CALLS_PER_BATCH = 64;

// Its signature must match HostCallback, calling convention included, since LoadEffect receives it
// as a plain function pointer. Stream info is 256 when p1 is 0 and 48000 otherwise; codes not
// handled here get 0.
std::int32_t IFACE_STDCALL quietHost(void*, std::int32_t code, std::int32_t p1, std::intptr_t) {
  if (code == iface::CB_GET_STREAM_INFO) {
    return p1 == 0 ? 256 : 48000;
  }
  return code == iface::CB_GET_SAMPLE_WIDTH ? 2 : 0;
}

// The DLL as a host holds it, one instance driven through the slots of its table.
class Instance {
 public:
  Instance() : library_(LoadLibraryA("quorvanel.dll")) {
    if (library_ == nullptr) {
      throw std::runtime_error("quorvanel.dll not found beside the benchmark");
    }
    const auto load = exported<LoadEffectFunction>(library_, "LoadEffect");
    // Looked up before the effect is created, so a DLL without this export throws while there is
    // still nothing to unload.
    unload_ = exported<UnLoadEffectFunction>(library_, "UnLoadEffect");
    effect_ = load(quietHost, 0, 0);
    if (effect_ == nullptr) {
      throw std::runtime_error("LoadEffect returned null");
    }
    // The effect's first word points to its table of function pointers, hence the two
    // dereferences: one reaches the table, the index then picks the slot.
    void* const* table = *static_cast<void* const* const*>(effect_);
    set_ = reinterpret_cast<SetPropertySlot>(table[iface::SLOT_SET_PROPERTY]);
    get_ = reinterpret_cast<GetPropertySlot>(table[iface::SLOT_GET_PROPERTY]);
  }
  ~Instance() {
    // The effect goes first, because unload_ points into the library's code, which FreeLibrary may
    // unmap.
    unload_(effect_);
    FreeLibrary(library_);
  }
  // A copy would unload the same effect and release the library a second time.
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // The slots are plain functions, so the effect is passed explicitly as their first argument.
  void set(std::int32_t id, void* value) { set_(effect_, id, value, 0); }
  void get(std::int32_t id, void* value) { get_(effect_, id, value); }

 private:
  HMODULE library_;
  UnLoadEffectFunction unload_ = nullptr;
  void* effect_ = nullptr;
  SetPropertySlot set_ = nullptr;
  GetPropertySlot get_ = nullptr;
};

// The caller owns the position, so each batch resumes at the case after the last one and wraps
// from 1023 to 0.
template <typename Call>
double timeBatch(std::size_t& at, Call&& call) {
  const double start = performanceCounterSeconds();
  for (int k = 0; k < CALLS_PER_BATCH; ++k) {
    call(at);
    at = (at + 1) % PITCH_CASES;
  }
  return performanceCounterSeconds() - start;
}

// Batches of calls until they have run for the given time, after a warm-up: nanoseconds per call.
template <typename Call>
double measure(Call&& call, double budget) {
  std::size_t at = 0;
  // These 512 calls go uncounted but still advance the position, so timing starts at case 512.
  for (int warm = 0; warm < 8; ++warm) {
    timeBatch(at, call);
  }
  double seconds = 0.0;
  long batches = 0;
  // Only time inside batches counts, and the last batch may overrun the budget. A budget above
  // zero guarantees one batch, which keeps the divisor below from being 0.
  while (seconds < budget) {
    seconds += timeBatch(at, call);
    ++batches;
  }
  // For example, 0.5 s over 100000 batches is 6400000 calls, or 78.125 ns each.
  return seconds * 1e9 / (static_cast<double>(batches) * CALLS_PER_BATCH);
}

void printRow(const char* name, double ns) {
  std::printf("| %s | %.1f |\n", name, ns);
}

}  // namespace

int main(int argc, char** argv) {
  const double budget = argc > 1 ? std::atof(argv[1]) : 0.5;
  try {
    const std::vector<double> fs = benchmarkFrequencies();
    const std::vector<PitchEdit> wholes = benchmarkWholeTriples();
    std::printf("| setProperty | DLL ns |\n|---|---|\n");
    {
      // Each case has its own scope, so its instance is unloaded before the next is made and no
      // property carries over.
      Instance instance;
      printRow("Frequency", measure(
                                [&](std::size_t i) {
                                  double f = fs[i];
                                  instance.set(iface::PROP_FREQUENCY, &f);
                                },
                                budget));
    }
    {
      Instance instance;
      printRow("Pitch, whole triples", measure(
                                           [&](std::size_t i) {
                                             // The slot takes a mutable pointer, so it gets a copy
                                             // and the prepared cases stay intact for the next
                                             // lap; the copying is part of the timed cost.
                                             PitchEdit edit = wholes[i];
                                             instance.set(iface::PROP_PITCH, edit.triple);
                                           },
                                           budget));
    }
    {
      Instance instance;
      double f = 1000.0;
      instance.set(iface::PROP_FREQUENCY, &f);
      double triple[3];
      // The semitone and cents are handed back exactly as read. By the steps in pitch_bare.h, a
      // component equal to the stored one is skipped, while a changed one is floored: 21.3 in
      // place of 21.309... would become 21 and lose its fraction.
      instance.get(iface::PROP_PITCH, triple);
      const std::vector<PitchEdit> octaves = benchmarkOctaveEdits(triple[1], triple[2]);
      printRow("Pitch, the octave after a frequency edit", measure(
                                                               [&](std::size_t i) {
                                                                 PitchEdit edit = octaves[i];
                                                                 instance.set(iface::PROP_PITCH,
                                                                              edit.triple);
                                                               },
                                                               budget));
    }
    {
      Instance instance;
      printRow("Amplitude (no conversion)", measure(
                                                [&](std::size_t i) {
                                                  // Runs from 1000 to 2023, so successive calls never
                                                  // repeat a value.
                                                  double amplitude =
                                                      1000.0 + static_cast<double>(i);
                                                  instance.set(iface::PROP_AMPLITUDE, &amplitude);
                                                },
                                                budget));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dll_setter_benchmark: %s\n", error.what());
    return 1;
  }
  return 0;
}
