// A host's urid:map for the tests: each URI gets the next number from 1, and the same URI always
// the same number.
#pragma once

#include <lv2/urid/urid.h>

#include <cstring>
#include <string>
#include <vector>

class UridMap {
 public:
  UridMap() : map_{this, &UridMap::mapUri}, feature_{LV2_URID__map, &map_} {}
  UridMap(const UridMap&) = delete;
  UridMap& operator=(const UridMap&) = delete;

  LV2_URID map(const char* uri) { return mapUri(this, uri); }
  LV2_URID_Map* lv2Map() { return &map_; }
  const LV2_Feature* feature() const { return &feature_; }

 private:
  static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    std::vector<std::string>& uris = static_cast<UridMap*>(handle)->uris_;
    for (std::size_t i = 0; i < uris.size(); ++i) {
      if (uris[i] == uri) {
        return static_cast<LV2_URID>(i + 1);
      }
    }
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
  }

  std::vector<std::string> uris_;
  LV2_URID_Map map_;
  LV2_Feature feature_;
};
