// run() in the hardest case a host can make: a thread that has never run the plugin (its first
// noise draw included), and every control changing before every block, so that each block makes
// property edits, notifications, editable-state updates and pitch reads. Counted from outside:
// the test executable interposes the allocation and lock functions, and the kernel counts the
// process's read and write system calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include "lv2/ports.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/lilv_session.h"
#include "tests/support/fresh_thread.h"
#include "tests/support/realtime_probe.h"

namespace {

constexpr std::uint32_t BLOCK_LENGTHS[] = {1, 17, 256, 4096};

// Settings that differ in every control from one to the next, through every source.
ControlSettings changing(std::uint32_t step) {
  ControlSettings settings;
  settings.source = static_cast<float>(step % 5);
  settings.frequency = 100.0f + 37.0f * static_cast<float>(step);
  settings.amplitude = 0.1f + 0.01f * static_cast<float>(step % 50);
  settings.fm = static_cast<float>(step % 2);
  settings.modFrequency = 1.0f + static_cast<float>(step);
  settings.modIndex = 0.5f + static_cast<float>(step % 7);
  settings.enabled = step % 3 == 2 ? 0.0f : 1.0f;
  return settings;
}

// Read- and write-family system calls made so far by the whole process, its ended threads included,
// as the kernel counts them; the reading itself adds its own few.
#if defined(QUORVANEL_UNDER_EMULATOR)
constexpr bool UNDER_EMULATOR = true;
#else
constexpr bool UNDER_EMULATOR = false;
#endif

long readWriteSyscalls() {
  std::ifstream io("/proc/self/io");
  long total = 0;
  std::string key;
  long value = 0;
  while (io >> key >> value) {
    if (key == "syscr:" || key == "syscw:") {
      total += value;
    }
  }
  return total;
}

// Keeps the probe's own allocation from being elided by the optimizer.
void* volatile allocationSink = nullptr;

TEST(RealTime, RunAllocatesNothingTakesNoLockAndMakesNoIo) {
  if (!realtime_probe::countsAllocations()) {
    GTEST_SKIP() << "allocations are not counted in this build";
  }
  // The probe sees an allocation and a lock made inside its window.
  realtime_probe::start();
  void* probeBlock = std::malloc(24);
  allocationSink = probeBlock;
  std::mutex mutex;
  mutex.lock();
  mutex.unlock();
  const ProbeCounts selfCheck = realtime_probe::stop();
  std::free(probeBlock);
  ASSERT_GE(selfCheck.allocations, 1);
  ASSERT_GE(selfCheck.locks, 1);

  LilvSession session(QUORVANEL_LV2_URI);
  HostedInstance instance(session, 48000.0, 4096);
  ASSERT_TRUE(instance.valid());
  ProbeCounts counts;
  const long idleStart = readWriteSyscalls();
  const long costOfReading = readWriteSyscalls() - idleStart;
  const long ioBefore = readWriteSyscalls();
  onFreshThread([&] {
    std::uint32_t step = 0;
    for (std::uint32_t blockLength : BLOCK_LENGTHS) {
      for (int repeat = 0; repeat < 20; ++repeat, ++step) {
        setControls(instance, changing(step));
        realtime_probe::start();
        instance.run(blockLength);
        const ProbeCounts window = realtime_probe::stop();
        counts.allocations += window.allocations;
        counts.locks += window.locks;
      }
    }
  });
  const long ioDuring = readWriteSyscalls() - ioBefore - costOfReading;
  EXPECT_EQ(counts.allocations, 0);
  EXPECT_EQ(counts.locks, 0);
  // Under an emulator /proc/self/io counts the emulator's own reads and writes too, which it
  // makes now and then: there the allocations and locks alone are counted.
  if (!UNDER_EMULATOR) {
    EXPECT_EQ(ioDuring, 0) << "read or write system calls while the plugin ran";
  }
}

}  // namespace
