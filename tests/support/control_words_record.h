// The floating-point control words just before and just after each call into the module, made
// with the host's own state or a hostile one in force: what every entry must give back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/hostile_fp_environment.h"

// Which state a host calls with: its thread's own; the clean one, with no flag raised, where any
// flag the module leaves behind shows; or the hostile one.
enum class HostFpStart { own, clean, hostile };

// The state a host calls with, and for the hostile one the x87 flags that the host has raised,
// masked or pending.
struct HostFpState {
  const char* name;
  HostFpStart start;
  std::uint16_t x87Raised = 0;
  bool x87Pending = false;
};
inline constexpr HostFpState DEFAULT_FP_STATE{"default", HostFpStart::own};
inline constexpr HostFpState CLEAN_FP_STATE{"clean", HostFpStart::clean};
inline constexpr HostFpState HOSTILE_FP_STATE{"hostile", HostFpStart::hostile};

// The states whose words every entry must give back bit for bit, the flags included.
inline constexpr HostFpState TESTED_FP_STATES[] = {CLEAN_FP_STATE, HOSTILE_FP_STATE};

// Runs `calls` with the state in force.
template <typename Calls>
void underHostFpState(const HostFpState& state, Calls&& calls) {
  switch (state.start) {
    case HostFpStart::clean: {
      const CleanFpEnvironment environment;
      calls();
      return;
    }
    case HostFpStart::hostile: {
      const HostileFpEnvironment environment(state.x87Raised, state.x87Pending);
      calls();
      return;
    }
    case HostFpStart::own:
      calls();
      return;
  }
}

// Nothing between a reading on entering and the one on leaving but the module's call computes
// with floating-point values.
class ControlWordsRecord {
 public:
  void entering() { before_.push_back(readFpControlWords()); }
  void leaving() { after_.push_back(readFpControlWords()); }
  template <typename Call>
  void around(Call&& call) {
    entering();
    call();
    leaving();
  }

  const std::vector<FpControlWords>& before() const { return before_; }

  // Every call left the words as it found them.
  void expectKept() const {
    ASSERT_EQ(before_.size(), after_.size());
    for (std::size_t i = 0; i < before_.size(); ++i) {
      EXPECT_EQ(after_[i], before_[i]) << "call " << i;
    }
  }

 private:
  std::vector<FpControlWords> before_;
  std::vector<FpControlWords> after_;
};
