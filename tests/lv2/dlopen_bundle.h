// A small LV2 host of the tests' own: the installed bundle's library opened with dlopen, its
// descriptor from lv2_descriptor, and one instance that the test connects port by port, as a host
// that connects late or never would. Nothing is connected until the test says so.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <cstdint>
#include <vector>

#include "tests/support/urid_map.h"

class DlopenBundle {
 public:
  // The library of the installed bundle, opened and closed by this object; fails the calling test
  // when it cannot be opened or has no descriptor of the plugin's URI.
  DlopenBundle();
  ~DlopenBundle();
  DlopenBundle(const DlopenBundle&) = delete;
  DlopenBundle& operator=(const DlopenBundle&) = delete;

  const LV2_Descriptor* descriptor() const { return descriptor_; }
  UridMap& urids() { return urids_; }

  // An instance with no features, or with urid:map and these options (their list ended here).
  LV2_Handle instantiate(double sampleRate);
  LV2_Handle instantiate(double sampleRate, std::vector<LV2_Options_Option> options);
  // An atom:Int option of the instance, for `keyUri`; `value` must outlive the call that reads it.
  LV2_Options_Option intOption(const char* keyUri, const std::int32_t& value);
  // The instance's options interface, null when it offers none.
  const LV2_Options_Interface* optionsInterface() const;

 private:
  void* library_ = nullptr;
  const LV2_Descriptor* descriptor_ = nullptr;
  UridMap urids_;
  std::vector<LV2_Options_Option> options_;
  std::vector<LV2_Handle> instances_;  // cleaned up at the end
};
