// Reading, writing and stepping property values by id.
#include <cstdint>
#include <cstring>

#include "host/callback.h"
#include "host/pin_record.h"
#include "module/floating_point_scope.h"
#include "module/plugin.h"

namespace {

// Single values behind the untyped value pointer are copied out and in, which asks nothing of its
// alignment. The pitch triple and the step value come typed, as double pointers, and are used so.
template <typename T>
T readValue(const void* value) {
  T result;
  std::memcpy(&result, value, sizeof result);
  return result;
}

template <typename T>
void writeValue(void* destination, const T& value) {
  std::memcpy(destination, &value, sizeof value);
}

// The selector pair of a step request that the module answers.
constexpr std::int32_t STEP_SELECTOR_1 = 2;
constexpr std::int32_t STEP_SELECTOR_2 = 1;
constexpr double STEP = 1.0;

}  // namespace

// Host thread, between cycles. The value is read only for a known id.
void PlugIn::setProperty(std::int32_t id, void* value, std::int32_t) {
  const FloatingPointScope floatingPoint;
  switch (id) {
    case PROP_PIN_TYPE:
      acceptPinType(static_cast<const PinRecord*>(value));
      break;
    case PROP_MUTE: {
      const std::int32_t newMute = readValue<std::int32_t>(value);
      if (newMute != mute) {
        mute = newMute;
        callHost(CB_PROPERTY_CHANGED, PROP_MUTE, 0);
      }
      break;
    }
    case PROP_FREQUENCY:
      setFrequency(readValue<double>(value));
      break;
    case PROP_PITCH:
      setPitch(static_cast<double*>(value));
      break;
    case PROP_AMPLITUDE:
      setAmplitude(readValue<double>(value));
      break;
    case PROP_SOURCE:
      setSource(readValue<std::int32_t>(value));
      break;
    case PROP_FM_ENABLE:
      setFmEnabled(readValue<std::int32_t>(value));
      break;
    case PROP_MOD_FREQUENCY:
      setModFrequency(readValue<double>(value));
      break;
    case PROP_MOD_INDEX:
      setModIndex(readValue<double>(value));
      break;
    default:
      break;
  }
}

// Host thread, between cycles. The pin type is the host's: it is asked for into a zero-filled
// buffer, so no stack bytes reach the destination where the host leaves some unwritten.
std::int32_t PlugIn::getProperty(std::int32_t id, void* destination) {
  switch (id) {
    case PROP_PIN_TYPE: {
      PinRecord pinType;
      std::memset(&pinType, 0, sizeof pinType);
      callHost(CB_GET_PIN_TYPE, 0, reinterpret_cast<std::intptr_t>(&pinType));
      writeValue(destination, pinType);
      return 1;
    }
    case PROP_MUTE:
      writeValue(destination, mute);
      return 1;
    case PROP_FREQUENCY:
      writeValue(destination, frequency);
      return 1;
    case PROP_PITCH: {
      const double triple[] = {octave, semitone, cents};
      writeValue(destination, triple);
      return 1;
    }
    case PROP_AMPLITUDE:
      writeValue(destination, amplitude);
      return 1;
    case PROP_SOURCE:
      writeValue(destination, source);
      return 1;
    case PROP_FM_ENABLE:
      writeValue(destination, fmEnabled);
      return 1;
    case PROP_MOD_FREQUENCY:
      writeValue(destination, modFrequency);
      return 1;
    case PROP_MOD_INDEX:
      writeValue(destination, modIndex);
      return 1;
    default:
      return 0;
  }
}

// Host thread, between cycles. Proposes the stored Frequency or Amplitude one unit up or down, by
// the sign of the incoming double; stores nothing and tells the host nothing.
std::int32_t PlugIn::stepProperty(std::int32_t selector1, std::int32_t selector2, std::int32_t id,
                                  double* value) {
  const FloatingPointScope floatingPoint;
  if (selector1 != STEP_SELECTOR_1 || selector2 != STEP_SELECTOR_2) {
    return 0;
  }
  double reference;
  if (id == PROP_AMPLITUDE) {
    reference = amplitude;
  } else if (id == PROP_FREQUENCY) {
    reference = frequency;
  } else {
    return 0;
  }
  const double direction = *value;
  if (direction > 0.0) {
    *value = reference + STEP;
  } else if (direction < 0.0) {
    *value = reference - STEP;
  }
  return 1;
}
