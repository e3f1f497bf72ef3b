// The pitch held twice, as a frequency and as octave, semitone and cents, kept consistent.
#include "params/pitch.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "maths/exact/rounding.h"
#include "maths/pitch/logarithm.h"
#include "maths/pitch/power.h"
#include "params/pitch_constants.h"

namespace {
// The triple's fields in the order the host sends them, with their bounds.
struct PitchComponent {
  double PropertyValues::*field;
  double lowest;
  double highest;
};
constexpr PitchComponent PITCH_COMPONENTS[] = {
    {&PropertyValues::octave, OCTAVE_MIN, OCTAVE_MAX},
    {&PropertyValues::semitone, SEMITONE_MIN, SEMITONE_MAX},
    {&PropertyValues::cents, CENTS_MIN, CENTS_MAX},
};
constexpr std::size_t PITCH_COMPONENT_COUNT = std::size(PITCH_COMPONENTS);
}  // namespace

// [host thread] Under the floating-point scope of the entry that calls it. Each product is rounded
// to a double before the next. The octave and semitone are whole and within their bounds, the
// cents within 51 of 0: the powers' ranges.
double pitchToFrequency(double octave, double semitone, double cents) {
  double frequency = powerOfTwo(static_cast<int>(octave - REFERENCE_OCTAVE)) * REFERENCE_FREQUENCY;
  frequency = semitonePower(static_cast<int>(semitone - REFERENCE_SEMITONE)) * frequency;
  return centPower(cents) * frequency;
}

// [host thread] From setFrequency, under its entry's floating-point scope. The steps and their
// order fix the last digits of the result, and an exactly tuned note gets negative-zero cents. A
// positive frequency is within the setter's bounds, which keeps every logarithm and power in its
// range.
void frequencyToPitch(PropertyValues& values, double frequencyHz) {
  if (!(frequencyHz > 0.0)) {
    values.octave = 0.0;
    values.semitone = 0.0;
    values.cents = 0.0;
    return;
  }
  // Semitones from the frequency up to 440 Hz, halves rounded up: to the lower note.
  const double semitonesBelow =
      floorOf(logarithm(REFERENCE_FREQUENCY / frequencyHz) / SEMITONE_LOG_STEP + 0.5);
  const double nearestNote = REFERENCE_FREQUENCY / semitonePower(static_cast<int>(semitonesBelow));
  double octaveOffset = ceilOf(logarithm(nearestNote / REFERENCE_FREQUENCY) / LN_2);
  double semitoneOffset = floorOf(
      logarithm(nearestNote / (powerOfTwo(static_cast<int>(octaveOffset)) * REFERENCE_FREQUENCY)) *
          SEMITONES_PER_OCTAVE / LN_2 +
      0.5);
  // Offsets below semitone 0 belong to the octave below; -12 comes from rounding the octave up
  // across a power of two, as twelve semitone ratios slightly exceed 2.
  if (semitoneOffset < -REFERENCE_SEMITONE) {
    semitoneOffset += SEMITONES_PER_OCTAVE;
    octaveOffset -= 1.0;
  }
  values.octave = octaveOffset + REFERENCE_OCTAVE;
  values.semitone = semitoneOffset + REFERENCE_SEMITONE;
  values.cents = -(logarithm(nearestNote / frequencyHz) * CENTS_PER_OCTAVE / LN_2);
}

// [host thread] Between cycles. Compared as received, then bounded. A value that is not finite is
// ignored, since it would silence the output and zero the triple.
void setFrequency(PropertyValues& values, PropertyNotifier& notifier, double value) {
  if (!std::isfinite(value) || value == values.frequency) {
    return;
  }
  double bounded = value;
  if (bounded < FREQUENCY_MIN) {
    bounded = FREQUENCY_MIN;
  } else if (bounded > FREQUENCY_MAX) {
    bounded = FREQUENCY_MAX;
  }
  values.frequency = bounded;
  frequencyToPitch(values, bounded);
  notifier.propertyChanged(PROP_PITCH);
  notifier.propertyChanged(PROP_FREQUENCY);
}

// [host thread] Between cycles. Each differing component is clamped in the caller's memory and
// stored floored; the frequency follows from the whole stored triple, unbounded. An edit with a
// component that is not finite is ignored as a whole.
void setPitch(PropertyValues& values, PropertyNotifier& notifier, double* triple) {
  for (std::size_t k = 0; k < PITCH_COMPONENT_COUNT; ++k) {
    if (!std::isfinite(triple[k])) {
      return;
    }
  }
  bool changed = false;
  for (std::size_t k = 0; k < PITCH_COMPONENT_COUNT; ++k) {
    const PitchComponent& component = PITCH_COMPONENTS[k];
    double& value = triple[k];
    if (value == values.*component.field) {
      continue;
    }
    if (value < component.lowest) {
      value = component.lowest;
    } else if (value > component.highest) {
      value = component.highest;
    }
    values.*component.field = floorOf(value);
    changed = true;
  }
  if (!changed) {
    return;
  }
  values.frequency = pitchToFrequency(values.octave, values.semitone, values.cents);
  notifier.propertyChanged(PROP_PITCH);
  notifier.propertyChanged(PROP_FREQUENCY);
}
