// The libFuzzer target: each input is read in the operation language and run on a fresh instance
// of the loaded library, every step checked against the property model. A step that breaks the
// rules prints what differs and aborts, so that libFuzzer keeps the input. With
// QUORVANEL_FUZZ_TRACE set, every step is printed: validator_fuzz INPUT replays one input so.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "validator/ops/operation_sequences.h"

namespace {
constexpr long MAX_STEPS = 2000;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const validator::BuiltModule library;
  // The fuzzing thread's generator runs on from input to input.
  static std::uint32_t noise = 1;
  static const bool trace = std::getenv("QUORVANEL_FUZZ_TRACE") != nullptr;
  validator::BufferSource source(data, size);
  const validator::SequenceOutcome outcome =
      validator::runSequence(library, source, MAX_STEPS, noise, trace);
  if (!outcome.failure.empty()) {
    std::fprintf(stderr, "validator: %s\n", outcome.failure.c_str());
    std::abort();
  }
  return 0;
}
