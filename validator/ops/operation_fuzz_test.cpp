// Operation fuzzing with fixed seeds: random sequences of every host-facing operation, each step
// checked against the property model. A failure names its seed and step; one seed replays, with
// every step printed, by
//   validator_operations --seed=N [--steps=M]      or      QUORVANEL_FUZZ_SEED=N
// A longer run: validator_operations --sequences=N [--first-seed=S] [--steps=M].
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/support/fresh_thread.h"
#include "validator/ops/operation_sequences.h"

namespace validator {
namespace {

#if defined(VALIDATOR_SMALL_GRID)
long sequences = 200;
#else
long sequences = 400;
#endif
long firstSeed = 1;
long stepsPerSequence = 500;
long replaySeed = -1;

const BuiltModule& library() {
  static const BuiltModule loaded;
  return loaded;
}

// Each sequence runs on a thread of its own, whose generator starts from its first state.
SequenceOutcome runSeed(std::uint32_t seed, bool trace) {
  SequenceOutcome outcome;
  onFreshThread([&] {
    SeededSource source(seed);
    std::uint32_t noise = 1;
    outcome = runSequence(library(), source, stepsPerSequence, noise, trace);
  });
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
  const auto first = static_cast<std::uint32_t>(firstSeed);
  for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(sequences); ++seed) {
    const SequenceOutcome outcome = runSeed(seed, false);
    steps += outcome.steps;
    ASSERT_TRUE(outcome.failure.empty()) << "seed " << seed << " " << outcome.failure
                                         << "\nreplay: validator_operations --seed=" << seed;
  }
  std::cout << "  " << sequences << " sequences from seed " << firstSeed << ", " << steps
            << " steps\n";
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
    } else if (std::strncmp(argv[k], "--sequences=", 12) == 0) {
      validator::sequences = validator::numberAfter(argv[k], "--sequences=");
    } else if (std::strncmp(argv[k], "--first-seed=", 13) == 0) {
      validator::firstSeed = validator::numberAfter(argv[k], "--first-seed=");
    }
  }
  return RUN_ALL_TESTS();
}
