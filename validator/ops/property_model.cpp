/*
 * Works out, without calling the library, the stored values and callback sequence each operation
 * should leave. Frequency and pitch are two forms of one setting: editing either recomputes the
 * other, and pitchFromFrequency remembers which came last. The source governs FM, and FM governs
 * the two modulation properties; update and declare mirror the resulting editable states in the
 * host's view. processInputs hands the state to the sample prediction, and processed must bring
 * the new counter and noise back.
 */
#include "validator/ops/property_model.h"

#include <cmath>
#include <cstring>

#include "validator/support/pin_formats.h"

namespace validator {

namespace {

constexpr std::int32_t UPDATE_P1 = 2;

ExpectedCallback changed(std::int32_t id) {
  return {iface::CB_PROPERTY_CHANGED, id, 0};
}

// A rule's bound on one component of a pitch edit.
struct Bounds {
  double lowest;
  double highest;
};
constexpr Bounds PITCH_BOUNDS[] = {{-11.0, 9.0}, {0.0, 11.0}, {-50.0, 50.0}};

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

PropertyModel::PropertyModel(std::int32_t length, std::int32_t rate, std::int32_t sampleWidth,
                             std::uint32_t noiseState)
    : amplitude(sampleWidth == iface::SAMPLE_WIDTH_32_BIT ? iface::DEFAULT_AMPLITUDE_32_BIT
                                                          : iface::DEFAULT_AMPLITUDE_16_BIT),
      sampleRate(rate),
      bufferLength(length),
      noise(noiseState) {
  editable.fill(-1);
}

// Records the callback and the host's view together, so the two stay in step. The id indexes
// editable unchecked, so it must be below PROPERTY_COUNT and not negative.
void PropertyModel::update(std::vector<ExpectedCallback>& calls, std::int32_t id, bool enabled) {
  calls.push_back({iface::CB_UPDATE_PROPERTY, UPDATE_P1, 0, id, enabled ? 1 : 0});
  editable[static_cast<std::size_t>(id)] = enabled ? 1 : 0;
}

std::vector<ExpectedCallback> PropertyModel::setFmEnabled(std::int32_t value) {
  if (value == fmEnabled) {
    return {};
  }
  fmEnabled = value;
  std::vector<ExpectedCallback> calls{changed(iface::PROP_FM_ENABLE)};
  // Exactly 1 enables these: a value of 2 would be stored and announced, yet both would be
  // reported disabled.
  update(calls, iface::PROP_MOD_FREQUENCY, value == 1);
  update(calls, iface::PROP_MOD_INDEX, value == 1);
  return calls;
}

std::vector<ExpectedCallback> PropertyModel::setSource(std::int32_t value) {
  if (value == source) {
    return {};
  }
  source = value;
  // Ends the allowance that pitchFollows makes after a declaration.
  declaredSinceSourceChange = false;
  std::vector<ExpectedCallback> calls{changed(iface::PROP_SOURCE)};
  update(calls, iface::PROP_FREQUENCY, value != iface::SRC_NOISE);
  update(calls, iface::PROP_PITCH, value != iface::SRC_NOISE);
  update(calls, iface::PROP_FM_ENABLE, value == iface::SRC_SINE);
  // Leaving sine also turns FM off. With FM on, this gives seven callbacks, four from above and
  // three from setFmEnabled; with FM already 0 the nested call returns none and four remain.
  if (value != iface::SRC_SINE) {
    for (const ExpectedCallback& call : setFmEnabled(0)) {
      calls.push_back(call);
    }
  }
  return calls;
}

std::vector<ExpectedCallback> PropertyModel::setInt(std::int32_t id, std::int32_t value) {
  switch (id) {
    case iface::PROP_MUTE:
      if (value == mute) {
        return {};
      }
      mute = value;
      return {changed(iface::PROP_MUTE)};
    case iface::PROP_SOURCE:
      return setSource(value);
    case iface::PROP_FM_ENABLE:
      return setFmEnabled(value);
    default:
      return {};
  }
}

std::vector<ExpectedCallback> PropertyModel::setDouble(std::int32_t id, double value) {
  // Values that are not finite are ignored, and so is the value already stored.
  if (id == iface::PROP_FREQUENCY) {
    // Equality is tested before clamping, so a request above FREQUENCY_MAX while the maximum is
    // stored still sends both callbacks.
    if (!std::isfinite(value) || value == frequency) {
      return {};
    }
    frequency = value < iface::FREQUENCY_MIN
                    ? iface::FREQUENCY_MIN
                    : (value > iface::FREQUENCY_MAX ? iface::FREQUENCY_MAX : value);
    pitch = frequencyToPitch(frequency);
    pitchFromFrequency = true;
    return {changed(iface::PROP_PITCH), changed(iface::PROP_FREQUENCY)};
  }
  double* field = id == iface::PROP_AMPLITUDE       ? &amplitude
                  : id == iface::PROP_MOD_FREQUENCY ? &modFrequency
                  : id == iface::PROP_MOD_INDEX     ? &modIndex
                                                    : nullptr;
  // field is null for an id not listed above. Here too equality comes before clamping: -3 sent
  // when 0 is stored keeps 0 but still reports a change.
  if (field == nullptr || !std::isfinite(value) || value == *field) {
    return {};
  }
  *field = value < 0.0 ? 0.0 : value;
  return {changed(id)};
}

std::vector<ExpectedCallback> PropertyModel::setPitch(double* values) {
  // All three are checked before anything is written, so one infinite component leaves the model
  // and the caller's triple untouched.
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(values[k])) {
      return {};
    }
  }
  double* fields[] = {&pitch.octave, &pitch.semitone, &pitch.cents};
  bool any = false;
  for (std::size_t k = 0; k < 3; ++k) {
    // An unchanged component keeps its fraction; edited ones are clamped for the caller and
    // floored for storage. With 12.7 cents stored, sending 12.7 keeps it, while sending 13.9
    // stores 13 and leaves the caller's 13.9.
    if (values[k] == *fields[k]) {
      continue;
    }
    if (values[k] < PITCH_BOUNDS[k].lowest) {
      values[k] = PITCH_BOUNDS[k].lowest;
    } else if (values[k] > PITCH_BOUNDS[k].highest) {
      values[k] = PITCH_BOUNDS[k].highest;
    }
    *fields[k] = std::floor(values[k]);
    any = true;
  }
  if (!any) {
    return {};
  }
  frequency = pitchToFrequency(pitch);
  pitchFromFrequency = false;
  return {changed(iface::PROP_PITCH), changed(iface::PROP_FREQUENCY)};
}

std::vector<ExpectedCallback> PropertyModel::proposePinType(const iface::PinRecord* proposal) {
  if (!acceptable(proposal->formatFlags)) {
    return {};
  }
  std::memcpy(&pinType, proposal, sizeof pinType);
  return {{iface::CB_SET_PIN_TYPE, 0, reinterpret_cast<std::intptr_t>(proposal)},
          changed(iface::PROP_PIN_TYPE)};
}

std::vector<ExpectedCallback> PropertyModel::declare() {
  struct Declaration {
    std::int32_t id;
    bool enabled;
  };
  // The array order is the order the callbacks must arrive in. Pitch and frequency are declared
  // enabled even for a noise source, which is why pitchFollows accepts that state.
  const Declaration order[] = {
      {iface::PROP_MOD_FREQUENCY, fmEnabled == 1},
      {iface::PROP_MOD_INDEX, fmEnabled == 1},
      {iface::PROP_FM_ENABLE, source == iface::SRC_SINE},
      {iface::PROP_PITCH, true},
      {iface::PROP_FREQUENCY, true},
      {iface::PROP_AMPLITUDE, true},
      {iface::PROP_SOURCE, true},
      {iface::PROP_MUTE, true},
      {iface::PROP_PIN_TYPE, true},
  };
  std::vector<ExpectedCallback> calls;
  for (const Declaration& d : order) {
    const std::int32_t p1 = d.id == iface::PROP_PIN_TYPE ? 0 : 1;
    calls.push_back({iface::CB_ADD_PROPERTY, p1, 0, d.id, d.enabled ? 1 : 0});
    editable[static_cast<std::size_t>(d.id)] = d.enabled ? 1 : 0;
  }
  declaredSinceSourceChange = true;
  return calls;
}

std::vector<ExpectedCallback> PropertyModel::setBufferLength(std::int32_t length,
                                                             std::int32_t side) {
  if (side != iface::SIDE_OUTPUT || length == bufferLength) {
    return {};
  }
  bufferLength = length;
  // A new length is announced as a pin type change although pinType itself is left as it was.
  return {changed(iface::PROP_PIN_TYPE)};
}

void PropertyModel::setSampleRate(std::int32_t rate, std::int32_t side) {
  if (side == iface::SIDE_OUTPUT) {
    sampleRate = rate;
  }
}

std::int32_t PropertyModel::step(std::int32_t selector1, std::int32_t selector2, std::int32_t id,
                                 double& value) const {
  if (selector1 != 2 || selector2 != 1 ||
      (id != iface::PROP_FREQUENCY && id != iface::PROP_AMPLITUDE)) {
    return 0;
  }
  const double reference = id == iface::PROP_FREQUENCY ? frequency : amplitude;
  // Only the sign of the request counts, and the result is not clamped: with 440 stored, 0.2 gives
  // 441. Zero is left as it is but still answered with 1.
  if (value > 0.0) {
    value = reference + 1.0;
  } else if (value < 0.0) {
    value = reference - 1.0;
  }
  return 1;
}

ProcessInputs PropertyModel::processInputs() const {
  return {sampleRate,
          mute,
          {source, fmEnabled, frequency, amplitude, modFrequency, modIndex},
          counter,
          noise};
}

void PropertyModel::processed(const ExpectedCall& call) {
  counter = call.counter;
  noise = call.noise;
}

bool PropertyModel::pitchFormsAgree(double observedFrequency, const Triple& observed) const {
  // Only the direction of the last conversion is checked, since rounding means converting back
  // need not give the same bits.
  if (pitchFromFrequency) {
    const Triple derived = frequencyToPitch(observedFrequency);
    return sameBits(derived.octave, observed.octave) &&
           sameBits(derived.semitone, observed.semitone) && sameBits(derived.cents, observed.cents);
  }
  return sameBits(pitchToFrequency(observed), observedFrequency);
}

bool PropertyModel::editableStatesFollowRules(
    const std::array<std::int32_t, iface::PROPERTY_COUNT>& view) const {
  const auto follows = [&](std::int32_t id, bool rule) {
    const std::int32_t state = view[static_cast<std::size_t>(id)];
    // A state of -1 satisfies either rule, as the host has not been told about the property yet.
    return state == -1 || state == (rule ? 1 : 0);
  };
  // After a declaration under a noise source the host sees 1 where the rule gives 0; that is
  // accepted until the source changes.
  const auto pitchFollows = [&](std::int32_t id) {
    return follows(id, source != iface::SRC_NOISE) ||
           (declaredSinceSourceChange && view[static_cast<std::size_t>(id)] == 1);
  };
  return follows(iface::PROP_FM_ENABLE, source == iface::SRC_SINE) &&
         follows(iface::PROP_MOD_FREQUENCY, fmEnabled == 1) &&
         follows(iface::PROP_MOD_INDEX, fmEnabled == 1) && pitchFollows(iface::PROP_FREQUENCY) &&
         pitchFollows(iface::PROP_PITCH);
}

}  // namespace validator
