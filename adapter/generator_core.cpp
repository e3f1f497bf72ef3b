#include "adapter/generator_core.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "adapter/float_amplitude.h"
#include "adapter/generator_description.h"
#include "host/pin_info.h"
#include "host/pin_record.h"

namespace {

// The one rate rule: the module takes its rate as an int32 above 0, so a rate is taken exactly
// when it is a whole number of hertz from 1 to 2^31 - 1, and refused otherwise (never rounded).
// The block length only describes the module's pin; every block is processed at the length that
// process() gets.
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

// A Source value rounded and held to the declared list's first and last values (NaN to the first).
std::int32_t sourceValue(float value, std::int32_t minimum, std::int32_t maximum) {
  if (!(value > static_cast<float>(minimum))) {
    return minimum;
  }
  if (value > static_cast<float>(maximum)) {
    return maximum;
  }
  return static_cast<std::int32_t>(std::lround(value));
}

bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The edits after which the module sends editable-state updates.
constexpr bool changesEditableStates(Control control) {
  return control == Control::source || control == Control::fm;
}

}  // namespace

GeneratorCore::GeneratorCore(const ModuleExports& exports, double sampleRate,
                             std::int32_t blockLength)
    : host_(exports, settingsAt(sampleRate, blockLength)),
      pitchProperty_(host_.sheet().find(PROP_PITCH)) {
  if (!host_.proposePinFormat(PIN_STREAM | PIN_F32)) {
    throw HostError("the module refused a 32-bit float stream pin");
  }
  if (pitchProperty_ == nullptr) {
    throw HostError("the module declared no pitch property");
  }
  const GeneratorDescription description = describeGenerator(exports);
  const ControlDescription& source = description.control(Control::source);
  sourceMinimum_ = source.choices.front().value;
  sourceMaximum_ = source.choices.back().value;
  for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
    ranges_[i] = {description.controls[i].minimum, description.controls[i].maximum};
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

void GeneratorCore::offer(Control control, float value) {
  offered_[indexOf(control)] = value;
  isOffered_[indexOf(control)] = true;
}

void GeneratorCore::reset() {
  host_.reset();
}

std::int32_t GeneratorCore::blockLength() {
  PinInfo info{};
  host_.effect().getPinInfo(0, SIDE_OUTPUT, &info);
  return info.sampleCount;
}

void GeneratorCore::setBlockLength(std::int32_t length) {
  host_.setBufferLength(length);
}

void GeneratorCore::process(float* output, std::uint32_t sampleCount) {
  applyControls();
  if (pitchProperty_->changed) {
    readPitch();
  }
  host_.processInto(output, static_cast<std::int32_t>(sampleCount));
}

// A control offered for the first time, or whose value changed, is edited, in the editor's order.
// An edit that the module does not accept now (its property not editable) stays pending; only
// Source and FM edits change what is editable, and they come before the edits that depend on them,
// so a pending edit is tried again in a block where one of them was applied.
void GeneratorCore::applyControls() {
  bool editableStatesChanged = false;
  for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
    if (!isOffered_[i]) {
      continue;
    }
    isOffered_[i] = false;
    const float value = offered_[i];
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
    const Control control = static_cast<Control>(i);
    const EditOutcome outcome = applyEdit(control, value);
    pending_[i] = outcome == EditOutcome::refused;
    if (outcome == EditOutcome::applied && changesEditableStates(control)) {
      editableStatesChanged = true;
    }
  }
}

GeneratorCore::EditOutcome GeneratorCore::applyEdit(Control control, float value) {
  const ControlEdit& edit = CONTROL_EDITS[indexOf(control)];
  EditResult result = EditResult::unknown;
  switch (edit.form) {
    case ValueForm::choice: {
      std::int32_t choice = sourceValue(value, sourceMinimum_, sourceMaximum_);
      result = host_.trySet(edit.propertyId, &choice);
      // Leaving the sine switches modulation off in the module; the FM control's wish stands and
      // is applied again once the sine is back.
      if (result == EditResult::applied) {
        pending_[indexOf(Control::fm)] = true;
      }
      break;
    }
    case ValueForm::toggle: {
      std::int32_t on = value > 0.0f ? 1 : 0;
      result = host_.trySet(edit.propertyId, &on);
      break;
    }
    case ValueForm::inverted: {
      std::int32_t on = value > 0.0f ? 0 : 1;
      result = host_.trySet(edit.propertyId, &on);
      break;
    }
    case ValueForm::number: {
      if (!std::isfinite(value)) {
        return EditOutcome::dropped;
      }
      // Held to the control's range: a host may send any float, and the module bounds only the
      // frequency (amplitude 2 would be +6 dBFS, 3.4e38 far beyond any speaker).
      const Range& range = ranges_[indexOf(control)];
      double number = std::clamp(static_cast<double>(value), range.minimum, range.maximum);
      result = host_.trySet(edit.propertyId, &number);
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

void GeneratorCore::readPitch() {
  host_.read(PROP_PITCH, pitch_.data());
}
