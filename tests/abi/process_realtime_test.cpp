#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>

#include "tests/abi/raw_instance.h"
#include "tests/support/host_threads.h"
#include "tests/support/import_probe.h"
#include "tests/support/oracle/signal_oracle.h"

namespace {

// TLS indices taken as a large host takes them, so that any index allocated later lies beyond
// the 64 that every thread has room for.
class TakenTlsIndices {
 public:
  explicit TakenTlsIndices(int count) {
    for (int i = 0; i < count; ++i) {
      indices_.push_back(TlsAlloc());
    }
  }
  ~TakenTlsIndices() {
    for (const DWORD index : indices_) {
      TlsFree(index);
    }
  }
  TakenTlsIndices(const TakenTlsIndices&) = delete;
  TakenTlsIndices& operator=(const TakenTlsIndices&) = delete;

  DWORD highest() const { return indices_.back(); }

 private:
  std::vector<DWORD> indices_;
};

constexpr int kTakenTlsIndices = 70;

ImportCounts countedOnNewThread(const std::function<void()>& job) {
  ImportCounts counts;
  runOnNewThread([&] {
    ImportProbe::start();
    job();
    counts = ImportProbe::stop();
  });
  return counts;
}

void* volatile sink = nullptr;

TEST(ImportProbe, SeesTheAllocationsAndLocksItMustSee) {
  const TakenTlsIndices taken(kTakenTlsIndices);
  ImportProbe probe;
  EXPECT_GT(probe.hookedEntries(), 0u);

  EXPECT_GE(countedOnNewThread([] { sink = std::malloc(24); }).allocations, 1);
  std::free(sink);

  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EXPECT_GE(countedOnNewThread([&] {
              EnterCriticalSection(&section);
              LeaveCriticalSection(&section);
            }).locks,
            1);
  DeleteCriticalSection(&section);

  // A TLS index beyond the first 64: the thread's first store allocates its expansion slots.
  ASSERT_GE(taken.highest(), 64u);
  EXPECT_GE(countedOnNewThread([&] { TlsSetValue(taken.highest(), &section); }).allocations, 1);

  // sin of an infinity takes its error path, which sets errno: the C runtime's data of the thread
  // is allocated on the thread's first use.
  volatile double infinity = std::numeric_limits<double>::infinity();
  EXPECT_GE(countedOnNewThread([&] {
              sink = reinterpret_cast<void*>(std::isnan(std::sin(infinity)));
            }).allocations,
            1);
}

// The noise of the generator's outputs from a thread's initial state, by the oracle.
std::vector<double> freshNoise(std::size_t count, double amplitude) {
  std::uint32_t state = oracle::FIRST_NOISE_STATE;
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    values.push_back(oracle::noise(amplitude, oracle::nextNoise(state)));
  }
  return values;
}

// The host has used up the 64 basic TLS indices before it loads the DLL; a thread that existed
// before the load and a thread made after it each draw their first noise inside process.
TEST(RealTime, FirstNoiseDrawOnAnyThreadAllocatesNothingAndTakesNoLock) {
  const TakenTlsIndices taken(kTakenTlsIndices);
  WaitingThread earlier;
  RawHost host;
  const RawInstance effect(host);
  effect.set<std::int32_t>(iface::PROP_SOURCE, 4);
  effect.set<double>(iface::PROP_AMPLITUDE, 1.0);
  ImportProbe probe;
  RawHost::calls.clear();

  const std::vector<double> expected = freshNoise(5, 1.0);
  EXPECT_EQ(expected[0], -0.9974974822229682);
  const auto drawOnce = [&](ImportCounts& counts, std::vector<double>& area) {
    ImportProbe::start();
    effect.process(area.data(), iface::PIN_F64_BLOCK, 5);
    counts = ImportProbe::stop();
  };

  ImportCounts counts;
  std::vector<double> area(5, 7.0);
  earlier.run([&] { drawOnce(counts, area); });
  EXPECT_EQ(counts.allocations, 0);
  EXPECT_EQ(counts.locks, 0);
  EXPECT_EQ(area, expected);

  std::vector<double> again(5, 7.0);
  runOnNewThread([&] { drawOnce(counts, again); });
  EXPECT_EQ(counts.allocations, 0);
  EXPECT_EQ(counts.locks, 0);
  EXPECT_EQ(again, expected);
  EXPECT_TRUE(RawHost::calls.empty());
}

TEST(RealTime, ProcessOnNewThreadsAllocatesNothingAndTakesNoLock) {
  const TakenTlsIndices taken(kTakenTlsIndices);
  RawHost host;
  const RawInstance effect(host);
  ImportProbe probe;

  const struct {
    std::int32_t source;
    std::int32_t fm;
    double frequency;
    std::int32_t mute;
  } cases[] = {
      {0, 0, 440.0, 0}, {0, 1, 440.0, 0}, {1, 0, 440.0, 0},   {2, 0, 440.0, 0},
      {3, 0, 440.0, 0}, {4, 0, 440.0, 0}, {3, 0, 30000.0, 0},  // the gate fails
      {0, 0, 440.0, 1},
  };
  const std::uint32_t flagSets[] = {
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
  std::vector<double> area(256);
  for (const auto& c : cases) {
    effect.set<std::int32_t>(iface::PROP_SOURCE, c.source);
    effect.set<std::int32_t>(iface::PROP_FM_ENABLE, c.fm);
    effect.set<double>(iface::PROP_FREQUENCY, c.frequency);
    effect.set<std::int32_t>(iface::PROP_MUTE, c.mute);
    RawHost::calls.clear();
    for (const std::uint32_t flags : flagSets) {
      SCOPED_TRACE(testing::Message() << "source " << c.source << " fm " << c.fm << " f "
                                      << c.frequency << " mute " << c.mute << " flags " << flags);
      const ImportCounts counts =
          countedOnNewThread([&] { effect.process(area.data(), flags, 256); });
      EXPECT_EQ(counts.allocations, 0);
      EXPECT_EQ(counts.locks, 0);
    }
    EXPECT_TRUE(RawHost::calls.empty());
  }
}

// A modulation frequency of 1e250 sends every modulator argument beyond the fast reduction, to the
// exact one; at 1e308, fm x 2 pi overflows to infinity and every element is NaN. Neither path
// allocates or locks, and no error path of a C runtime's sin is taken.
TEST(RealTime, HugeModulationFrequenciesTakeTheExactPathsWithoutAllocating) {
  const struct {
    double modFrequency;
    bool finite;
  } cases[] = {{1e250, true}, {1e308, false}};
  RawHost host;
  const RawInstance effect(host);
  effect.set<std::int32_t>(iface::PROP_FM_ENABLE, 1);
  ImportProbe probe;
  for (const auto& c : cases) {
    effect.set<double>(iface::PROP_MOD_FREQUENCY, c.modFrequency);
    ASSERT_EQ(effect.get<double>(iface::PROP_MOD_FREQUENCY), c.modFrequency);
    for (const std::uint32_t flags : std::initializer_list<std::uint32_t>{
             iface::PIN_F64_BLOCK, iface::PIN_VALUE | iface::PIN_F64}) {
      SCOPED_TRACE(testing::Message() << "fm " << c.modFrequency << " flags " << flags);
      std::vector<double> area(256, 7.0);
      const ImportCounts counts =
          countedOnNewThread([&] { effect.process(area.data(), flags, 256); });
      EXPECT_EQ(counts.allocations, 0);
      EXPECT_EQ(counts.locks, 0);
      const std::size_t written = (flags & iface::PIN_VALUE) != 0 ? 1 : area.size();
      // Element 0 is at t = 0, where the modulator's argument is 0 whatever its frequency.
      for (std::size_t i = 1; i < written; ++i) {
        EXPECT_EQ(std::isfinite(area[i]), c.finite) << i << ": " << area[i];
      }
    }
  }
}

}  // namespace
