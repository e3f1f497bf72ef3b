// The pitch held twice, as a frequency and as octave, semitone and cents: the two conversions and
// the two setters, each of which keeps the other form consistent.
#pragma once

#include <cstdint>

#include "params/property_notifier.h"
#include "params/property_values.h"

// The frequency in Hz of octave, semitone and cents, in equal temperament around 440 Hz.
double pitchToFrequency(double octave, double semitone, double cents);

// Sets octave, semitone and cents to the nearest equal-tempered note and the deviation from it.
void frequencyToPitch(PropertyValues& values, double frequencyHz);

// Setters of the two pitch forms.
void setFrequency(PropertyValues& values, PropertyNotifier& notifier, double value);
void setPitch(PropertyValues& values, PropertyNotifier& notifier, double* triple);
