// Several threads at once, each with instances of its own, processing and editing: each thread's
// noise follows its own sequence from the generator's first state, shared by the instances on
// that thread, and every periodic block is what the rules give. Under ThreadSanitizer (the tsan
// preset) a data race fails the run.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/oracle/signal_oracle.h"
#include "validator/support/driven_instance.h"
#include "validator/support/sample_area.h"

namespace validator {
namespace {

constexpr int THREADS = 6;
// Fewer rounds in the Win32 build, whose callbacks cost more under Wine.
#if defined(VALIDATOR_SMALL_GRID)
constexpr int ROUNDS = 300;
#else
constexpr int ROUNDS = 2000;
#endif
constexpr std::int32_t BLOCK = 64;

const BuiltModule& library() {
  static const BuiltModule loaded;
  return loaded;
}

// One thread's work. Two instances alternate on noise blocks, drawing from the thread's one
// sequence; between the noise blocks each plays a periodic source whose settings the thread
// edits as it goes.
std::vector<std::string> playOnOneThread(int thread, std::atomic<int>& ready) {
  std::vector<std::string> failures;
  ValidatorHost host;
  DrivenInstance first(library(), host);
  DrivenInstance second(library(), host);
  DrivenInstance* instances[] = {&first, &second};
  SampleArea area(BLOCK * 8, AreaEnd::guardBytes);
  std::uint32_t noise = oracle::FIRST_NOISE_STATE;  // a new thread's generator state

  ready.fetch_add(1);
  while (ready.load() < THREADS) {
  }
  const auto check = [&](DrivenInstance& instance, std::int32_t flags, const std::string& what) {
    const ProcessInputs state = instance.processInputs(noise);
    iface::PinRecord pin{};
    pin.data = area.prepare(announcedBytes(flags, BLOCK));
    pin.formatFlags = flags;
    pin.sampleCount = BLOCK;
    iface::PinRecord* outputs[] = {&pin};
    const ExpectedCall expected = expectProcess(state, flags, BLOCK, area.marked());
    instance.table().process(outputs);
    const std::string difference = compareArea(expected, area.observed());
    if (!difference.empty() && failures.size() < 10) {
      failures.push_back("thread " + std::to_string(thread) + " " + what + ": " + difference);
    }
    instance.counter = expected.counter;
    noise = expected.noise;
  };
  for (int round = 0; round < ROUNDS; ++round) {
    for (DrivenInstance* instance : instances) {
      instance->setInt(iface::PROP_SOURCE, iface::SRC_NOISE);
      instance->setDouble(iface::PROP_AMPLITUDE, 1000.0 + thread);
      check(*instance, iface::PIN_STREAM | iface::PIN_F32,
            "noise in round " + std::to_string(round));
    }
    for (DrivenInstance* instance : instances) {
      instance->setInt(iface::PROP_SOURCE, round % 4);
      instance->setInt(iface::PROP_FM_ENABLE, round % 3 == 0 ? 1 : 0);
      instance->setDouble(iface::PROP_FREQUENCY, 100.0 + 37.0 * thread + round);
      check(*instance, iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_I16,
            "source " + std::to_string(round % 4) + " in round " + std::to_string(round));
    }
  }
  return failures;
}

// The sequence the threads are held to begins where a fresh thread's generator does.
TEST(Threads, TheReferenceSequenceStartsAtTheGeneratorsFirstState) {
  std::uint32_t state = oracle::FIRST_NOISE_STATE;
  for (const std::int32_t r : {41, 18467, 6334, 26500, 19169}) {
    EXPECT_EQ(oracle::nextNoise(state), r);
  }
}

TEST(Threads, EachThreadHasItsOwnNoiseSequenceAndNoThreadDisturbsAnother) {
  library();
  std::atomic<int> ready{0};
  std::vector<std::vector<std::string>> failures(THREADS);
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    threads.emplace_back(
        [&, t] { failures[static_cast<std::size_t>(t)] = playOnOneThread(t, ready); });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const auto& perThread : failures) {
    for (const std::string& failure : perThread) {
      ADD_FAILURE() << failure;
    }
  }
}

}  // namespace
}  // namespace validator
