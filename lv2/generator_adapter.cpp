#include "lv2/generator_adapter.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/pin_record.h"
#include "module/exports.h"
#include "module/instance_defaults.h"

namespace {

// LV2 announces no block length unless the host offers the options feature; the module uses the
// length only to describe its pin, and every block is processed at the length that run() gets.
constexpr std::int32_t NOMINAL_BUFFER_LENGTH = 4096;

constexpr double FLOAT_FULL_SCALE = 1.0;

// The module takes whole hertz.
HostSettings settingsAt(double sampleRate) {
  if (!(sampleRate >= 1.0 && sampleRate <= static_cast<double>(INT32_MAX))) {
    throw HostError("sample rate " + std::to_string(sampleRate) + ": not a rate the module takes");
  }
  HostSettings settings;
  settings.bufferLength = NOMINAL_BUFFER_LENGTH;
  settings.sampleRate = static_cast<std::int32_t>(std::lround(sampleRate));
  return settings;
}

ModuleExports linkedExports() {
  return ModuleExports{&LoadEffect, &UnLoadEffect, &ZKQAVSDefProps};
}

// The Source list runs from SRC_SINE to SRC_NOISE; a port value outside it (or NaN) is held to it.
std::int32_t sourceValue(float portValue) {
  if (!(portValue > static_cast<float>(SRC_SINE))) {
    return SRC_SINE;
  }
  if (portValue > static_cast<float>(SRC_NOISE)) {
    return SRC_NOISE;
  }
  return static_cast<std::int32_t>(std::lround(portValue));
}

bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

constexpr std::size_t editIndexOf(std::int32_t propertyId) {
  for (std::size_t i = 0; i < CONTROL_EDIT_COUNT; ++i) {
    if (CONTROL_EDITS[i].propertyId == propertyId) {
      return i;
    }
  }
  return CONTROL_EDIT_COUNT;
}

constexpr std::size_t FM_EDIT = editIndexOf(PROP_FM_ENABLE);
static_assert(FM_EDIT < CONTROL_EDIT_COUNT);

// The edits after which the module sends editable-state updates.
constexpr bool changesEditableStates(std::int32_t propertyId) {
  return propertyId == PROP_SOURCE || propertyId == PROP_FM_ENABLE;
}

}  // namespace

GeneratorAdapter::GeneratorAdapter(double sampleRate)
    : host_(linkedExports(), settingsAt(sampleRate)),
      pitchProperty_(host_.sheet().find(PROP_PITCH)) {
  if (!host_.proposePinFormat(PIN_STREAM | PIN_F32)) {
    throw HostError("the module refused a 32-bit float stream pin");
  }
  if (pitchProperty_ == nullptr) {
    throw HostError("the module declared no pitch property");
  }
  // The module starts at half of its integer full scale; on a float pin full scale is 1.0, so the
  // same half scale is 0.5, which also stands until a first finite amplitude arrives.
  double amplitude = INITIAL_AMPLITUDE_SHARE * FLOAT_FULL_SCALE;
  host_.trySet(PROP_AMPLITUDE, &amplitude);
  pending_.fill(true);
  readPitch();
}

void GeneratorAdapter::connect(std::uint32_t port, void* data) {
  if (port < PORT_COUNT) {
    ports_[port] = static_cast<float*>(data);
  }
}

void GeneratorAdapter::activate() {
  host_.reset();
}

void GeneratorAdapter::run(std::uint32_t sampleCount) {
  applyControls();
  if (pitchProperty_->changed) {
    readPitch();
  }
  host_.processInto(ports_[PORT_OUT], static_cast<std::int32_t>(sampleCount));

  const std::uint32_t pitchPorts[] = {PORT_OCTAVE, PORT_SEMITONE, PORT_CENTS};
  for (std::size_t i = 0; i < 3; ++i) {
    if (ports_[pitchPorts[i]] != nullptr) {
      *ports_[pitchPorts[i]] = static_cast<float>(pitch_[i]);
    }
  }
}

// A control whose value changed is edited, in the editor's order. An edit that the module does not
// accept now (its property not editable) stays pending; only Source and FM edits change what is
// editable, and they come before the edits that depend on them, so a pending edit is tried again
// in a block where one of them was applied.
void GeneratorAdapter::applyControls() {
  bool editableStatesChanged = retryPending_;
  retryPending_ = false;
  for (std::size_t i = 0; i < CONTROL_EDIT_COUNT; ++i) {
    const float* port = ports_[CONTROL_EDITS[i].port];
    if (port == nullptr) {
      continue;
    }
    const float value = *port;
    bool attempt = pending_[i] && editableStatesChanged;
    if (!sameBits(value, lastSeen_[i])) {
      lastSeen_[i] = value;
      pending_[i] = true;
      attempt = true;
    }
    if (!attempt) {
      continue;
    }
    const EditOutcome outcome = applyEdit(CONTROL_EDITS[i], value);
    pending_[i] = outcome == EditOutcome::refused;
    if (outcome == EditOutcome::applied && changesEditableStates(CONTROL_EDITS[i].propertyId)) {
      editableStatesChanged = true;
    }
  }
}

GeneratorAdapter::EditOutcome GeneratorAdapter::applyEdit(const ControlEdit& edit,
                                                          float portValue) {
  EditResult result = EditResult::unknown;
  switch (edit.form) {
    case ValueForm::choice: {
      std::int32_t value = sourceValue(portValue);
      result = host_.trySet(edit.propertyId, &value);
      // Leaving the sine switches modulation off in the module; the FM port's wish stands and is
      // applied again once the sine is back.
      if (result == EditResult::applied) {
        pending_[FM_EDIT] = true;
      }
      break;
    }
    case ValueForm::toggle: {
      std::int32_t value = portValue > 0.0f ? 1 : 0;
      result = host_.trySet(edit.propertyId, &value);
      break;
    }
    case ValueForm::inverted: {
      std::int32_t value = portValue > 0.0f ? 0 : 1;
      result = host_.trySet(edit.propertyId, &value);
      break;
    }
    case ValueForm::number: {
      if (!std::isfinite(portValue)) {
        return EditOutcome::dropped;
      }
      double value = static_cast<double>(portValue);
      result = host_.trySet(edit.propertyId, &value);
      break;
    }
  }
  switch (result) {
    case EditResult::applied:
      return EditOutcome::applied;
    case EditResult::notEditable:
      return EditOutcome::refused;
    case EditResult::unknown:
      break;
  }
  return EditOutcome::dropped;
}

void GeneratorAdapter::readPitch() {
  host_.read(PROP_PITCH, pitch_.data());
}
