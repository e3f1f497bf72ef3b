// The adapter: one LV2 plugin instance, which is the module's host through the substitute host.
// Control inputs become property edits through the module's table, the audio output is the
// module's 32-bit float stream pin, and the pitch outputs follow the module's notifications.
#pragma once

#include <array>
#include <cstdint>

#include "hostsim/substitute_host.h"
#include "lv2/control_edits.h"
#include "lv2/ports.h"

class GeneratorAdapter {
 public:
  // Host thread (LV2 instantiation class). Creates the module's instance at the given rate and
  // block length, its properties declared and its pin set to 32-bit float blocks. Throws
  // HostError, also for a rate that is not a whole number of hertz from 1 to 2^31 - 1.
  GeneratorAdapter(double sampleRate, std::int32_t blockLength);

  // Audio thread: keeps the pointer, nothing else.
  void connect(std::uint32_t port, void* data);

  // Host thread (LV2 instantiation class). The signal starts again at phase 0.
  void activate();

  // Audio thread: no allocation, no lock, no I/O. Applies the changed control inputs, fills
  // `sampleCount` elements of the output and updates the pitch outputs.
  void run(std::uint32_t sampleCount);

  // Host thread (LV2 instantiation class). The block length as the module's pin description
  // gives it, and a new one for the module (at least 1).
  std::int32_t blockLength();
  void setBlockLength(std::int32_t length);

 private:
  enum class EditOutcome {
    applied,  // setProperty was called
    refused,  // not editable now; stays pending
    dropped,  // nothing the module can take (a non-finite number)
  };

  void applyControls();
  EditOutcome applyEdit(const ControlEdit& edit, float portValue);
  void readPitch();

  SubstituteHost host_;
  std::array<float*, PORT_COUNT> ports_{};
  // Per entry of CONTROL_EDITS: whether a value was ever read from the port, the value last read,
  // and whether it still has to reach the module (a value that arrives while its property is not
  // editable waits until it is). A port first read late is applied then, whatever it holds.
  std::array<bool, CONTROL_EDIT_COUNT> seen_{};
  std::array<float, CONTROL_EDIT_COUNT> lastSeen_{};
  std::array<bool, CONTROL_EDIT_COUNT> pending_{};
  const DeclaredProperty* pitchProperty_;  // its `changed` flag is set by the module's notification
  std::array<double, 3> pitch_{};          // octave, semitone, cents as the module last reported
};
