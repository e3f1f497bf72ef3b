// The nine properties as the host learns of them.
#pragma once

#include <cstdint>

#include "host/property_ids.h"
#include "params/property_notifier.h"
#include "params/property_values.h"

// [host thread] Declares every property, one record at a time; each editable state is read from the
// values as its record is built. The Source list points at the elements of sourceValues, which must
// hold 0 to 4 and stay where they are while the host may read them.
void declarePropertyList(const PropertyValues& values,
                         const std::int32_t (&sourceValues)[SOURCE_COUNT],
                         PropertyNotifier& notifier);
