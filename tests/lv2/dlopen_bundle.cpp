/*
 * Opens the installed plugin library, finds the descriptor with the plugin's URI and creates
 * instances from it, which are cleaned up with the object. A failed step in the constructor
 * records a test failure and leaves the descriptor null, so callers check descriptor() before
 * using the other methods that go through it.
 */
#include "tests/lv2/dlopen_bundle.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>

#include <cstring>
#include <utility>

DlopenBundle::DlopenBundle() {
  library_ =
      dlopen(QUORVANEL_LV2_INSTALLED_PATH "/quorvanel.lv2/quorvanel.so", RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    ADD_FAILURE() << "dlopen: " << dlerror();
    return;
  }
  const auto entry = reinterpret_cast<LV2_Descriptor_Function>(dlsym(library_, "lv2_descriptor"));
  if (entry == nullptr) {
    ADD_FAILURE() << "no lv2_descriptor";
    return;
  }
  // LV2 ends the descriptor list with null, which is what stops this walk; a match does not.
  for (std::uint32_t index = 0; const LV2_Descriptor* candidate = entry(index); ++index) {
    if (std::strcmp(candidate->URI, QUORVANEL_LV2_URI) == 0) {
      descriptor_ = candidate;
    }
  }
  if (descriptor_ == nullptr) {
    ADD_FAILURE() << "lv2_descriptor has no " QUORVANEL_LV2_URI;
  }
}

DlopenBundle::~DlopenBundle() {
  // Instances go before dlclose, because cleanup is code inside the library. A non-empty list
  // implies a non-null descriptor.
  for (LV2_Handle instance : instances_) {
    descriptor_->cleanup(instance);
  }
  if (library_ != nullptr) {
    dlclose(library_);
  }
}

LV2_Handle DlopenBundle::instantiate(double sampleRate) {
  const LV2_Feature* none[] = {nullptr};
  LV2_Handle instance = descriptor_->instantiate(descriptor_, sampleRate, "", none);
  if (instance != nullptr) {
    instances_.push_back(instance);
  }
  return instance;
}

LV2_Handle DlopenBundle::instantiate(double sampleRate, std::vector<LV2_Options_Option> options) {
  // Held in a member so the array outlives this call; the next call with options replaces it.
  options_ = std::move(options);
  // The zeroed entry ends the list, so an empty vector still gives a valid array.
  options_.push_back(LV2_Options_Option{});
  const LV2_Feature optionsFeature{LV2_OPTIONS__options, options_.data()};
  const LV2_Feature* features[] = {urids_.feature(), &optionsFeature, nullptr};
  LV2_Handle instance = descriptor_->instantiate(descriptor_, sampleRate, "", features);
  if (instance != nullptr) {
    instances_.push_back(instance);
  }
  return instance;
}

LV2_Options_Option DlopenBundle::intOption(const char* keyUri, const std::int32_t& value) {
  return LV2_Options_Option{LV2_OPTIONS_INSTANCE,      0,     urids_.map(keyUri), sizeof value,
                            urids_.map(LV2_ATOM__Int), &value};
}

const LV2_Options_Interface* DlopenBundle::optionsInterface() const {
  return static_cast<const LV2_Options_Interface*>(
      descriptor_->extension_data(LV2_OPTIONS__interface));
}
