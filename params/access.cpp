/*
 * Moves property values between the caller's untyped memory and PropertyValues, choosing field and
 * type by id. An edit is copied out at the property's width and handed with the notifier to a
 * setter, so no field is assigned here; a read copies the stored field straight to the
 * destination. A step request is answered from the stored value through the same double that
 * brought its direction. The types used for each id must agree with the value sizes in
 * params/declarations.cpp, or bytes beyond the value would be read or overwritten.
 */
#include "params/access.h"

#include <cstdint>
#include <cstring>

#include "params/pitch.h"
#include "params/setters.h"

namespace {

// Single values behind the untyped value pointer are copied out and in, which asks nothing of its
// alignment. The pitch triple and the step value come typed, as double pointers, and are used so.
template <typename T>
T readValue(const void* value) {
  T result;
  std::memcpy(&result, value, sizeof result);
  return result;
}

// An array argument keeps its array type, so sizeof covers the whole pitch triple, not a pointer.
template <typename T>
void writeValue(void* destination, const T& value) {
  std::memcpy(destination, &value, sizeof value);
}

// The selector pair of a step request that the module answers.
constexpr std::int32_t STEP_SELECTOR_1 = 2;
constexpr std::int32_t STEP_SELECTOR_2 = 1;
constexpr double STEP = 1.0;

}  // namespace

void applyPropertyEdit(PropertyValues& values, PropertyNotifier& notifier, std::int32_t id,
                       void* value) {
  switch (id) {
    case PROP_MUTE:
      setMute(values, notifier, readValue<std::int32_t>(value));
      break;
    case PROP_FREQUENCY:
      setFrequency(values, notifier, readValue<double>(value));
      break;
    case PROP_PITCH:
      // Passed on uncopied because setPitch clamps out-of-range components in the caller's own
      // memory.
      setPitch(values, notifier, static_cast<double*>(value));
      break;
    case PROP_AMPLITUDE:
      setAmplitude(values, notifier, readValue<double>(value));
      break;
    case PROP_SOURCE:
      setSource(values, notifier, readValue<std::int32_t>(value));
      break;
    case PROP_FM_ENABLE:
      setFmEnabled(values, notifier, readValue<std::int32_t>(value));
      break;
    case PROP_MOD_FREQUENCY:
      setModFrequency(values, notifier, readValue<double>(value));
      break;
    case PROP_MOD_INDEX:
      setModIndex(values, notifier, readValue<double>(value));
      break;
    default:
      break;
  }
}

std::int32_t readPropertyValue(const PropertyValues& values, std::int32_t id, void* destination) {
  switch (id) {
    case PROP_MUTE:
      writeValue(destination, values.mute);
      return 1;
    case PROP_FREQUENCY:
      writeValue(destination, values.frequency);
      return 1;
    case PROP_PITCH: {
      // Same order as setPitch reads them: octave, semitone, cents. The destination needs room for
      // three doubles.
      const double triple[] = {values.octave, values.semitone, values.cents};
      writeValue(destination, triple);
      return 1;
    }
    case PROP_AMPLITUDE:
      writeValue(destination, values.amplitude);
      return 1;
    case PROP_SOURCE:
      writeValue(destination, values.source);
      return 1;
    case PROP_FM_ENABLE:
      writeValue(destination, values.fmEnabled);
      return 1;
    case PROP_MOD_FREQUENCY:
      writeValue(destination, values.modFrequency);
      return 1;
    case PROP_MOD_INDEX:
      writeValue(destination, values.modIndex);
      return 1;
    default:
      return 0;
  }
}

std::int32_t proposePropertyStep(const PropertyValues& values, std::int32_t selector1,
                                 std::int32_t selector2, std::int32_t id, double* value) {
  if (selector1 != STEP_SELECTOR_1 || selector2 != STEP_SELECTOR_2) {
    return 0;
  }
  double reference;
  if (id == PROP_AMPLITUDE) {
    reference = values.amplitude;
  } else if (id == PROP_FREQUENCY) {
    reference = values.frequency;
  } else {
    return 0;
  }
  // Only the sign counts: with 440.0 stored, an incoming -3.0 becomes 439.0. Zero or NaN stays as
  // it came, yet still returns 1. The result is not bounded here, so a stored 0.5 steps down to
  // -0.5.
  const double direction = *value;
  if (direction > 0.0) {
    *value = reference + STEP;
  } else if (direction < 0.0) {
    *value = reference - STEP;
  }
  return 1;
}
