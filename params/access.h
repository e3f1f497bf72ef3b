// Writing, reading and stepping property values by id; Pin Type belongs to the pin and is not
// among them.
#pragma once

#include <cstdint>

#include "params/property_notifier.h"
#include "params/property_values.h"

// [host thread] Between cycles. Hands the edit to the property's setter; the value is read only for
// a known id.
void applyPropertyEdit(PropertyValues& values, PropertyNotifier& notifier, std::int32_t id,
                       void* value);

// [host thread] Writes the property's value to the destination: 1, or 0 for an id it does not know.
std::int32_t readPropertyValue(const PropertyValues& values, std::int32_t id, void* destination);

// [host thread] Proposes the stored Frequency or Amplitude one unit up or down, by the sign of the
// incoming double; stores nothing. 1 when answered, 0 for other selectors and ids.
std::int32_t proposePropertyStep(const PropertyValues& values, std::int32_t selector1,
                                 std::int32_t selector2, std::int32_t id, double* value);
