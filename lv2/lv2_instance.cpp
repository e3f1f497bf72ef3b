#include "lv2/lv2_instance.h"

#include <cstddef>

#include "host/exports.h"

namespace {

// The block length the module is told when the host offers none through its options.
constexpr std::int32_t NOMINAL_BLOCK_LENGTH = 4096;

std::int32_t offeredLength(std::int32_t length) {
  return length > 0 ? length : NOMINAL_BLOCK_LENGTH;
}

// The module is linked into the plugin's library.
ModuleExports linkedExports() {
  return ModuleExports{&LoadEffect, &UnLoadEffect, &ZKQAVSDefProps};
}

}  // namespace

Lv2Instance::Lv2Instance(double sampleRate, const LV2_Feature* const* features)
    : keys_(mapBlockLengthKeys(features)),
      core_(linkedExports(), sampleRate,
            offeredLength(blockLengthIn(offeredOptions(features), keys_))) {}

void Lv2Instance::connect(std::uint32_t port, void* data) {
  if (port < PORT_COUNT) {
    ports_[port] = static_cast<float*>(data);
  }
}

// A port never connected offers nothing: the module's value stays as it is.
void Lv2Instance::run(std::uint32_t sampleCount) {
  for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
    if (const float* port = ports_[CONTROL_PORTS[i]]; port != nullptr) {
      core_.offer(static_cast<Control>(i), *port);
    }
  }
  core_.process(ports_[PORT_OUT], sampleCount);
  for (std::size_t i = 0; i < PITCH_COMPONENT_COUNT; ++i) {
    if (ports_[PITCH_PORTS[i]] != nullptr) {
      *ports_[PITCH_PORTS[i]] = static_cast<float>(core_.pitch()[i]);
    }
  }
}
