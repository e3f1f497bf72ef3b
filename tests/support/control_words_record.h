// The floating-point control words just before and just after each call into the module, made
// with the host's own state or a hostile one in force: what every entry must give back.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/hostile_fp_environment.h"

// The state a host calls with: its thread's own, or the hostile one with the x87 flags that the
// host has raised, masked or pending.
struct HostFpState {
  const char* name;
  bool hostile;
  std::uint16_t x87Raised = 0;
  bool x87Pending = false;
};
inline constexpr HostFpState DEFAULT_FP_STATE{"default", false};
inline constexpr HostFpState HOSTILE_FP_STATE{"hostile", true};

// Runs `calls` with the state in force.
template <typename Calls>
void underHostFpState(const HostFpState& state, Calls&& calls) {
  if (state.hostile) {
    const HostileFpEnvironment environment(state.x87Raised, state.x87Pending);
    calls();
  } else {
    calls();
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
