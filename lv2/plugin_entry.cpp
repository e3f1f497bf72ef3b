// The LV2 entry point and the plugin's descriptor: each LV2 function hands on to the adapter.
#include <lv2/core/lv2.h>

#include <cstdint>
#include <exception>
#include <new>

#include "lv2/generator_adapter.h"

namespace {

GeneratorAdapter* adapterOf(LV2_Handle instance) {
  return static_cast<GeneratorAdapter*>(instance);
}

// Host thread (instantiation class). Null when the module cannot be set up: LV2 has no other way
// to report it.
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const*) {
  try {
    return new GeneratorAdapter(sampleRate);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// Audio thread.
void connectPort(LV2_Handle instance, std::uint32_t port, void* data) {
  adapterOf(instance)->connect(port, data);
}

// Host thread (instantiation class).
void activate(LV2_Handle instance) {
  adapterOf(instance)->activate();
}

// Audio thread: no allocation, no lock, no I/O.
void run(LV2_Handle instance, std::uint32_t sampleCount) {
  adapterOf(instance)->run(sampleCount);
}

// Host thread (instantiation class).
void cleanup(LV2_Handle instance) {
  delete adapterOf(instance);
}

// Any thread: the plugin offers no extension.
const void* extensionData(const char*) {
  return nullptr;
}

const LV2_Descriptor DESCRIPTOR = {
    QUORVANEL_LV2_URI, instantiate, connectPort, activate, run, nullptr, cleanup, extensionData,
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(std::uint32_t index) {
  return index == 0 ? &DESCRIPTOR : nullptr;
}
