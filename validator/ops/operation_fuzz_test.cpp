// Operation fuzzing with fixed seeds: random sequences of every host-facing operation, each step
// checked against the property model. A failure names its seed and step; one seed replays, with
// every step printed, by
//   validator_operations --seed=N [--steps=M]      or      QUORVANEL_FUZZ_SEED=N
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "validator/ops/operation_sequences.h"

namespace validator {
namespace {

#if defined(VALIDATOR_SMALL_GRID)
constexpr std::uint32_t SEQUENCES = 40;
#else
constexpr std::uint32_t SEQUENCES = 400;
#endif
long stepsPerSequence = 500;
long replaySeed = -1;

const ModuleLibrary& library() {
  static const ModuleLibrary loaded;
  return loaded;
}

// Each sequence runs on a thread of its own, whose generator starts from its first state.
SequenceOutcome runSeed(std::uint32_t seed, bool trace) {
  SequenceOutcome outcome;
  std::thread worker([&] {
    SeededSource source(seed);
    std::uint32_t noise = 1;
    outcome = runSequence(library(), source, stepsPerSequence, noise, trace);
  });
  worker.join();
  return outcome;
}

TEST(OperationFuzzing, FixedSeedsFollowTheRulesAtEveryStep) {
  if (replaySeed >= 0) {
    const auto seed = static_cast<std::uint32_t>(replaySeed);
    const SequenceOutcome outcome = runSeed(seed, true);
    EXPECT_TRUE(outcome.failure.empty()) << "seed " << seed << " " << outcome.failure;
    return;
  }
  long steps = 0;
  for (std::uint32_t seed = 1; seed <= SEQUENCES; ++seed) {
    const SequenceOutcome outcome = runSeed(seed, false);
    steps += outcome.steps;
    ASSERT_TRUE(outcome.failure.empty()) << "seed " << seed << " " << outcome.failure
                                         << "\nreplay: validator_operations --seed=" << seed;
  }
  std::cout << "  " << SEQUENCES << " sequences, " << steps << " steps\n";
}

long numberAfter(const char* argument, const char* prefix) {
  return std::strtol(argument + std::strlen(prefix), nullptr, 10);
}

}  // namespace
}  // namespace validator

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (const char* seed = std::getenv("QUORVANEL_FUZZ_SEED")) {
    validator::replaySeed = std::strtol(seed, nullptr, 10);
  }
  for (int k = 1; k < argc; ++k) {
    if (std::strncmp(argv[k], "--seed=", 7) == 0) {
      validator::replaySeed = validator::numberAfter(argv[k], "--seed=");
    } else if (std::strncmp(argv[k], "--steps=", 8) == 0) {
      validator::stepsPerSequence = validator::numberAfter(argv[k], "--steps=");
    }
  }
  return RUN_ALL_TESTS();
}
