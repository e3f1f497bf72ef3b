/*
 * Finds a feature by comparing URI text along the null-terminated list; the first match wins.
 */
#include "lv2/host_features.h"

#include <cstring>

void* featureData(const LV2_Feature* const* features, const char* uri) {
  for (const LV2_Feature* const* feature = features; feature != nullptr && *feature != nullptr;
       ++feature) {
    if (std::strcmp((*feature)->URI, uri) == 0) {
      return (*feature)->data;
    }
  }
  return nullptr;
}
