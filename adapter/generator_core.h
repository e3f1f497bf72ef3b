// The generator as one plug-in instance, whatever the plug-in format: the module's host through the
// substitute host. Controls, by index, become property edits through the module's table, the
// output is the module's 32-bit float stream pin, and the pitch is read back after the module's
// notifications. A format's wrapper offers the controls' values before each block and copies the
// pitch out after it.
#pragma once

#include <array>
#include <cstdint>

#include "adapter/controls.h"
#include "hostsim/substitute_host.h"

class GeneratorCore {
 public:
  // [host thread] Creates the module's instance at the given rate and block length, its properties
  // declared and its pin set to 32-bit float blocks, and reads the controls' ranges from a second,
  // new instance. Throws HostError, also for a rate that is not a whole number of hertz from 1 to
  // 2^31 - 1.
  GeneratorCore(const ModuleExports& exports, double sampleRate, std::int32_t blockLength);

  // [audio thread] The value that `control` holds for the next block. A control not offered
  // before a block is left as it is for that block, and one offered for the first time is applied
  // whatever it holds.
  void offer(Control control, float value);

  // [audio thread] No allocation, no lock, no I/O. Applies the controls offered since the last
  // block, fills `sampleCount` floats at `output` and reads back the pitch.
  void process(float* output, std::uint32_t sampleCount);

  // [audio thread] Octave, semitone and cents as the module last reported them.
  const std::array<double, PITCH_COMPONENT_COUNT>& pitch() const { return pitch_; }

  // [host thread] The signal starts again at phase 0.
  void reset();

  // [host thread] The block length as the module's pin description gives it, and a new one for
  // the module (at least 1).
  std::int32_t blockLength();
  void setBlockLength(std::int32_t length);

 private:
  enum class EditOutcome {
    applied,  // setProperty was called
    refused,  // not editable now; stays pending
    dropped,  // nothing the module can take (a non-finite number)
  };

  struct Range {
    double minimum = 0.0, maximum = 0.0;
  };

  void applyControls();
  EditOutcome applyEdit(Control control, float value);
  void readPitch();

  SubstituteHost host_;
  // The ranges the controls are held to, read at construction: the Source list's first and last
  // values, and each number control's range.
  std::int32_t sourceMinimum_ = 0, sourceMaximum_ = 0;
  std::array<Range, CONTROL_COUNT> ranges_{};
  // Per control: the value offered for the next block and whether one was; whether a value was
  // ever taken, the value last taken, and whether it still has to reach the module (a value that
  // arrives while its property is not editable waits until it is).
  std::array<float, CONTROL_COUNT> offered_{};
  std::array<bool, CONTROL_COUNT> isOffered_{};
  std::array<bool, CONTROL_COUNT> seen_{};
  std::array<float, CONTROL_COUNT> lastSeen_{};
  std::array<bool, CONTROL_COUNT> pending_{};
  const DeclaredProperty* pitchProperty_;  // its `changed` flag is set by the module's notification
  std::array<double, PITCH_COMPONENT_COUNT> pitch_{};
};
