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
  // Host thread (LV2 instantiation class). Creates the module's instance at the given rate, its
  // properties declared and its pin set to 32-bit float blocks. Throws HostError.
  explicit GeneratorAdapter(double sampleRate);

  // Audio thread: keeps the pointer, nothing else.
  void connect(std::uint32_t port, void* data);

  // Host thread (LV2 instantiation class). The signal starts again at phase 0.
  void activate();

  // Audio thread: no allocation, no lock, no I/O. Applies the changed control inputs, fills
  // `sampleCount` elements of the output and updates the pitch outputs.
  void run(std::uint32_t sampleCount);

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
  // Per entry of CONTROL_EDITS: the port value last seen, and whether it still has to reach the
  // module (a value that arrives while its property is not editable waits until it is).
  std::array<float, CONTROL_EDIT_COUNT> lastSeen_{};
  std::array<bool, CONTROL_EDIT_COUNT> pending_{};
  bool retryPending_ = true;               // every control reaches the module at the first block
  const DeclaredProperty* pitchProperty_;  // its `changed` flag is set by the module's notification
  std::array<double, 3> pitch_{};          // octave, semitone, cents as the module last reported
};
