#include "lv2/generator_adapter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/exports.h"
#include "host/pin_info.h"
#include "host/pin_record.h"
#include "lv2/declared_ranges.h"
#include "lv2/float_amplitude.h"

namespace {

// The one rate rule: the module takes its rate as an int32 above 0, so a rate is taken exactly
// when it is a whole number of hertz from 1 to 2^31 - 1, and refused otherwise (never rounded).
// The block length only describes the module's pin; every block is processed at the length that
// run() gets.
HostSettings settingsAt(double sampleRate, std::int32_t blockLength) {
  if (!(sampleRate >= 1.0 && sampleRate <= static_cast<double>(INT32_MAX) &&
        std::floor(sampleRate) == sampleRate)) {
    // The shortest digits that read back as the rate: 44100.0000001 is not shown as 44100.000000.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, sampleRate);
    throw HostError("sample rate " + std::string(digits, written.ptr) +
                    " Hz: not a whole number of hertz from 1 to 2147483647");
  }
  HostSettings settings;
  settings.bufferLength = blockLength;
  settings.sampleRate = static_cast<std::int32_t>(sampleRate);
  settings.sampleWidthBits = HOST_SAMPLE_WIDTH_BITS;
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

// The range that quorvanel.ttl declares for the port of a number control, null for another port.
constexpr const PortRange* declaredRangeOf(std::uint32_t port) {
  for (const PortRange& range : DECLARED_RANGES) {
    if (range.port == port) {
      return &range;
    }
  }
  return nullptr;
}

constexpr bool everyNumberControlHasADeclaredRange() {
  for (const ControlEdit& edit : CONTROL_EDITS) {
    if (edit.form == ValueForm::number && declaredRangeOf(edit.port) == nullptr) {
      return false;
    }
  }
  return true;
}
static_assert(everyNumberControlHasADeclaredRange());

// The edits after which the module sends editable-state updates.
constexpr bool changesEditableStates(std::int32_t propertyId) {
  return propertyId == PROP_SOURCE || propertyId == PROP_FM_ENABLE;
}

}  // namespace

GeneratorAdapter::GeneratorAdapter(double sampleRate, std::int32_t blockLength)
    : host_(linkedExports(), settingsAt(sampleRate, blockLength)),
      pitchProperty_(host_.sheet().find(PROP_PITCH)) {
  if (!host_.proposePinFormat(PIN_STREAM | PIN_F32)) {
    throw HostError("the module refused a 32-bit float stream pin");
  }
  if (pitchProperty_ == nullptr) {
    throw HostError("the module declared no pitch property");
  }
  // The module starts at a share of 16-bit full scale; the same share of float full scale stands
  // on the float output until a first finite amplitude arrives.
  double amplitude = 0.0;
  if (!host_.read(PROP_AMPLITUDE, &amplitude)) {
    throw HostError("the module declared no amplitude property");
  }
  amplitude = floatAmplitudeOf(amplitude);
  host_.trySet(PROP_AMPLITUDE, &amplitude);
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

std::int32_t GeneratorAdapter::blockLength() {
  PinInfo info{};
  host_.effect().getPinInfo(0, SIDE_OUTPUT, &info);
  return info.sampleCount;
}

void GeneratorAdapter::setBlockLength(std::int32_t length) {
  host_.setBufferLength(length);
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

// A control read for the first time, or whose value changed, is edited, in the editor's order. An
// edit that the module does not accept now (its property not editable) stays pending; only Source
// and FM edits change what is editable, and they come before the edits that depend on them, so a
// pending edit is tried again in a block where one of them was applied.
void GeneratorAdapter::applyControls() {
  bool editableStatesChanged = false;
  for (std::size_t i = 0; i < CONTROL_EDIT_COUNT; ++i) {
    const float* port = ports_[CONTROL_EDITS[i].port];
    if (port == nullptr) {
      continue;
    }
    const float value = *port;
    bool attempt = pending_[i] && editableStatesChanged;
    if (!seen_[i] || !sameBits(value, lastSeen_[i])) {
      seen_[i] = true;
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
      // Held to the port's declared range: a host may send any float, and the module bounds only
      // the frequency (amplitude 2 would be +6 dBFS, 3.4e38 far beyond any speaker).
      const PortRange& range = *declaredRangeOf(edit.port);
      double value = std::clamp(static_cast<double>(portValue), range.minimum, range.maximum);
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
