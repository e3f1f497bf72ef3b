// The setters of Mute, Amplitude, Source, Enable FM and the two modulation properties. Each stores
// an effective change and tells the host of it. Always 0.
#pragma once

#include <cstdint>

#include "params/property_notifier.h"
#include "params/property_values.h"

std::int32_t setMute(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value);
std::int32_t setAmplitude(PropertyValues& values, PropertyNotifier& notifier, double value);
std::int32_t setSource(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value);
std::int32_t setFmEnabled(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value);
std::int32_t setModFrequency(PropertyValues& values, PropertyNotifier& notifier, double value);
std::int32_t setModIndex(PropertyValues& values, PropertyNotifier& notifier, double value);
