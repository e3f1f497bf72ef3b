/*
 * Predicts one process call from the instance's state, makes the call under the allocation probe,
 * and gathers each broken rule into one failure text. Prediction comes first because it needs the
 * state and the marked area as they were before the call.
 */
#include "validator/support/process_check.h"

#include <sstream>

#include "tests/support/realtime_probe.h"

namespace validator {

CheckedCall processChecked(DrivenInstance& instance, SampleArea& area, std::int32_t flags,
                           std::int32_t sampleCount, std::uint32_t& noise) {
  const ProcessInputs state = instance.processInputs(noise);
  iface::PinRecord pin{};
  pin.data = area.prepare(announcedBytes(flags, sampleCount));
  pin.formatFlags = flags;
  pin.sampleCount = sampleCount;
  iface::PinRecord* outputs[] = {&pin};
  CheckedCall call{{}, expectProcess(state, flags, sampleCount, area.marked())};

  // Drops callbacks logged earlier, so that those found afterwards belong to process.
  instance.host().calls.clear();
  realtime_probe::start();
  const std::int32_t result = instance.table().process(outputs);
  const ProbeCounts counts = realtime_probe::stop();

  // Built only after the probe has stopped, since text formatting may allocate.
  std::ostringstream failure;
  if (result != 1) {
    failure << "process returned " << result << "; ";
  }
  if (counts.allocations != 0) {
    failure << "process made " << counts.allocations << " allocations; ";
  }
  if (!instance.host().calls.empty()) {
    failure << "process made " << instance.host().calls.size() << " callbacks; ";
  }
  const std::string difference = compareArea(call.expected, area.observed());
  if (!difference.empty()) {
    failure << difference;
  }
  call.failure = failure.str();
  // Tracking follows the prediction even after a failure, so the next call is checked against the
  // rules and not against the faulty result.
  instance.counter = call.expected.counter;
  noise = call.expected.noise;
  return call;
}

}  // namespace validator
