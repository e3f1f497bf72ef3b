#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "dsp/frame_variants.h"
#include "host/exports.h"
#include "module/plugin.h"
#include "tests/interface/interface.h"
#include "tests/support/frame_variant_param.h"
#include "tests/support/fresh_thread.h"
#include "tests/support/realtime_probe.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_pin.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The module as the host sees it: the built library, loaded at run time.
class LoadedModule {
 public:
  explicit LoadedModule(const char* path) {
#if defined(_WIN32)
    handle_ = LoadLibraryA(path);
#else
    handle_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
  }
  ~LoadedModule() {
    if (handle_ != nullptr) {
#if defined(_WIN32)
      FreeLibrary(handle_);
#else
      dlclose(handle_);
#endif
    }
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  bool loaded() const {
    return handle_ != nullptr;
  }

  template <typename Function>
  Function find(const char* name) const {
#if defined(_WIN32)
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
#else
    return reinterpret_cast<Function>(dlsym(handle_, name));
#endif
  }

 private:
#if defined(_WIN32)
  HMODULE handle_;
#else
  void* handle_;
#endif
};

struct Case {
  std::int32_t source;
  std::int32_t fmEnabled;
  double frequency;
  std::int32_t mute;
};

const Case cases[] = {
    {iface::SRC_NOISE, 0, 440.0, 0},    {iface::SRC_SINE, 0, 440.0, 0},
    {iface::SRC_SINE, 1, 440.0, 0},     {iface::SRC_SAW, 0, 440.0, 0},
    {iface::SRC_TRIANGLE, 0, 440.0, 0}, {iface::SRC_SQUARE, 0, 440.0, 0},
    {iface::SRC_SQUARE, 0, 30000.0, 0},  // gate fails
    {iface::SRC_SINE, 0, 440.0, 1},     {5, 0, 440.0, 0},
};

const std::int32_t flagSets[] = {
    iface::PIN_F64_BLOCK,
    iface::PIN_STREAM | iface::PIN_I32,
    iface::PIN_STREAM | iface::PIN_I16,
    iface::PIN_STREAM | iface::PIN_F32,
    iface::PIN_STREAM | iface::PIN_F64,
    iface::PIN_VALUE | iface::PIN_I16,
    iface::PIN_VALUE | iface::PIN_F64,
    iface::PIN_F64_BLOCK | iface::PIN_STREAM | iface::PIN_I32 | iface::PIN_I16 | iface::PIN_F32 |
        iface::PIN_F64 | iface::PIN_VALUE,
};

// Runs process for one case and flag set on a thread of its own, so that a noise case makes the
// thread's first draw inside the counting window.
ProbeCounts processOnFreshThread(PlugIn& effect, const Case& c, std::int32_t flags) {
  effect.properties.source = c.source;
  effect.properties.fmEnabled = c.fmEnabled;
  effect.properties.frequency = c.frequency;
  effect.properties.mute = c.mute;
  TestPin pin(flags, 256, 256 * 8);
  ProbeCounts counts;
  onFreshThread([&] {
    realtime_probe::start();
    pin.processOn(effect);
    counts = realtime_probe::stop();
  });
  return counts;
}

void expectRealTimeSafe(PlugIn& effect) {
  for (const Case& c : cases) {
    for (const std::int32_t flags : flagSets) {
      SCOPED_TRACE(testing::Message() << "source " << c.source << " fm " << c.fmEnabled << " f "
                                      << c.frequency << " mute " << c.mute << " flags " << flags);
      const ProbeCounts counts = processOnFreshThread(effect, c, flags);
      EXPECT_EQ(counts.allocations, 0);
      EXPECT_EQ(counts.locks, 0);
    }
  }
}

// GTEST_SKIP returns from the function it is written in, so each test spells it out.
#define SKIP_WITHOUT_PROBE()                                                                \
  if (!realtime_probe::countsAllocations()) {                                               \
    GTEST_SKIP() << "AddressSanitizer replaces the allocator; counted in the other builds"; \
  }

#if defined(_WIN32)
thread_local int emulatedThreadLocal = 0;
#endif

// Keeps the probe's own allocations from being elided by the optimizer.
void* volatile allocationSink = nullptr;

TEST(RealTimeProbe, SeesAllocationsAndLocksItMustSee) {
  SKIP_WITHOUT_PROBE();
  realtime_probe::start();
  int* number = new int(3);
  allocationSink = number;
  ProbeCounts counts = realtime_probe::stop();
  delete number;
  EXPECT_GE(counts.allocations, 1);

  realtime_probe::start();
  void* block = std::malloc(24);
  allocationSink = block;
  counts = realtime_probe::stop();
  std::free(block);
  EXPECT_GE(counts.allocations, 1);

  if (realtime_probe::countsLocks()) {
    std::mutex mutex;
    realtime_probe::start();
    mutex.lock();
    mutex.unlock();
    counts = realtime_probe::stop();
    EXPECT_GE(counts.locks, 1);
  }

  // The first use of an ordinary thread_local on a new thread allocates: under MinGW through
  // emutls, natively in a library loaded with dlopen.
  ProbeCounts firstUse;
#if defined(_WIN32)
  onFreshThread([&] {
    realtime_probe::start();
    emulatedThreadLocal = emulatedThreadLocal + 1;
    firstUse = realtime_probe::stop();
  });
#else
  LoadedModule library(QUORVANEL_TLS_PROBE_PATH);
  ASSERT_TRUE(library.loaded());
  const auto touch = library.find<int (*)()>("touchThreadLocal");
  ASSERT_NE(touch, nullptr);
  onFreshThread([&] {
    realtime_probe::start();
    touch();
    firstUse = realtime_probe::stop();
  });
#endif
  EXPECT_GE(firstUse.allocations, 1);
}

// In every variant of the frame.
class RealTimeFrame : public ::testing::TestWithParam<InstructionSet> {};

TEST_P(RealTimeFrame, ProcessAllocatesNothingAndTakesNoLock) {
  SKIP_WITHOUT_PROBE();
  const FrameWriter writer = frameWriterFor(GetParam());
  if (writer == nullptr) {
    GTEST_SKIP() << "the " << frameVariantName(GetParam()) << " frame: not on this processor";
  }
  RecordingHost host;
  PlugIn* effect = host.load();
  effect->frame.writer = writer;
  host.calls.clear();
  expectRealTimeSafe(*effect);
  EXPECT_TRUE(host.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Variants, RealTimeFrame, everyFrameVariant(), FrameVariantName());

TEST(RealTime, TheLoadedLibraryAllocatesNothingAndTakesNoLock) {
  SKIP_WITHOUT_PROBE();
  LoadedModule library(QUORVANEL_LIBRARY_PATH);
  ASSERT_TRUE(library.loaded());
  const auto load = library.find<decltype(&LoadEffect)>("LoadEffect");
  const auto unload = library.find<decltype(&UnLoadEffect)>("UnLoadEffect");
  ASSERT_NE(load, nullptr);
  ASSERT_NE(unload, nullptr);
  RecordingHost host;
  ZKEffect* effect = load(RecordingHost::callback(), 0, 0);
  ASSERT_NE(effect, nullptr);
  host.calls.clear();
  // The library's instance has the layout of the module's own PlugIn.
  expectRealTimeSafe(*static_cast<PlugIn*>(effect));
  EXPECT_TRUE(host.calls.empty());
  unload(effect);
}

}  // namespace
