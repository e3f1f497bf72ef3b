// Runs one sequence of operations on a fresh instance and reports the first step whose outcome
// differs from the rules.
#pragma once

#include <cstdint>
#include <string>

#include "validator/ops/operation.h"
#include "validator/support/built_module.h"

namespace validator {

struct SequenceOutcome {
  long steps = 0;
  std::string failure;  // empty when every step held; otherwise step, operation and difference
};

// Reads operations from `source` until it runs out or `maxSteps` have run. `noise` is the calling
// thread's generator state, carried on past the sequence. With `trace`, every step is printed.
SequenceOutcome runSequence(const BuiltModule& library, ByteSource& source, long maxSteps,
                            std::uint32_t& noise, bool trace);

}  // namespace validator
