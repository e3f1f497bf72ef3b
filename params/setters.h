// The setters of Mute, Amplitude, Source, Enable FM and the two modulation properties. Each stores
// an effective change and tells the host of it.
#pragma once

#include <cstdint>

#include "params/property_notifier.h"
#include "params/property_values.h"

void setMute(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value);
void setAmplitude(PropertyValues& values, PropertyNotifier& notifier, double value);
void setSource(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value);
void setFmEnabled(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value);
void setModFrequency(PropertyValues& values, PropertyNotifier& notifier, double value);
void setModIndex(PropertyValues& values, PropertyNotifier& notifier, double value);
