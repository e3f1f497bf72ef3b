/*
 * Feeds operations to one OperationRunner until the source ends, the limit is reached or a step
 * fails.
 */
#include "validator/ops/operation_sequences.h"

#include <iostream>

#include "validator/ops/operation_runner.h"

namespace validator {

SequenceOutcome runSequence(const BuiltModule& library, ByteSource& source, long maxSteps,
                            std::uint32_t& noise, bool trace) {
  OperationRunner runner(library, noise);
  SequenceOutcome outcome;
  Operation op;
  while (outcome.steps < maxSteps && readOperation(source, op)) {
    const std::string failure = runner.step(op);
    if (trace) {
      std::cout << "step " << outcome.steps << ": " << describe(op)
                << (failure.empty() ? "" : "  <- " + failure) << "\n";
    }
    if (!failure.empty()) {
      outcome.failure =
          "step " + std::to_string(outcome.steps) + ": " + describe(op) + ": " + failure;
      // Leaving before the increment keeps steps at the failing index: 2 for the third operation.
      break;
    }
    ++outcome.steps;
  }
  // Handed back after a failure too, from the model's state.
  noise = runner.model().noise;
  return outcome;
}

}  // namespace validator
