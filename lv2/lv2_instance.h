// One instance of the LV2 plugin: LV2's pointer per port around the generator's core. Before each
// block every connected control input is offered to the core; after it the pitch is copied to the
// connected pitch outputs.
#pragma once

#include <lv2/core/lv2.h>

#include <array>
#include <cstdint>

#include "adapter/generator_core.h"
#include "lv2/block_length_option.h"
#include "lv2/ports.h"

class Lv2Instance {
 public:
  // [host thread] (LV2 instantiation class). The block length from the host's options (keys
  // mapped by its urid:map), else a nominal one. Throws HostError when the module cannot be set
  // up at this rate.
  Lv2Instance(double sampleRate, const LV2_Feature* const* features);

  // [audio thread] Keeps the pointer, nothing else.
  void connect(std::uint32_t port, void* data);

  // [audio thread] No allocation, no lock, no I/O.
  void run(std::uint32_t sampleCount);

  GeneratorCore& core() { return core_; }
  const BlockLengthKeys& keys() const { return keys_; }
  // The value that options get() points at.
  std::int32_t& reportedLength() { return reportedLength_; }

 private:
  BlockLengthKeys keys_;
  GeneratorCore core_;
  std::array<float*, PORT_COUNT> ports_{};
  std::int32_t reportedLength_ = 0;
};
