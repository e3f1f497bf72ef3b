// The features a host passes to instantiate(): a null-terminated list of URIs with their data.
#pragma once

#include <lv2/core/lv2.h>

// The data of the feature `uri`, or null when the host does not offer it (`features` may be null).
void* featureData(const LV2_Feature* const* features, const char* uri);
