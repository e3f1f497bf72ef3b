// The LV2 entry point and the plugin's descriptor: each LV2 function hands on to the instance, and
// the options interface reports and changes the block length that the module's pin describes.
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

#include "lv2/block_length_option.h"
#include "lv2/lv2_instance.h"
#include "lv2/refusal_log.h"

namespace {

Lv2Instance* instanceOf(LV2_Handle instance) {
  return static_cast<Lv2Instance*>(instance);
}

// [host thread] (LV2 instantiation class). Null when the module cannot be set up, a sample rate it
// cannot take included, with the reason in the host's log.
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
  try {
    return new Lv2Instance(sampleRate, features);
  } catch (const std::exception& error) {
    logRefusal(features, error.what());
    return nullptr;
  }
}

// [audio thread]
void connectPort(LV2_Handle instance, std::uint32_t port, void* data) {
  instanceOf(instance)->connect(port, data);
}

// [host thread] (LV2 instantiation class).
void activate(LV2_Handle instance) {
  instanceOf(instance)->core().reset();
}

// [audio thread] No allocation, no lock, no I/O.
void run(LV2_Handle instance, std::uint32_t sampleCount) {
  instanceOf(instance)->run(sampleCount);
}

// [host thread] (LV2 instantiation class).
void cleanup(LV2_Handle instance) {
  delete instanceOf(instance);
}

// [host thread] (LV2 instantiation class). Both block length keys answer the length of the module's
// pin description; any other key is unknown.
std::uint32_t getOptions(LV2_Handle instance, LV2_Options_Option* options) {
  Lv2Instance& generator = *instanceOf(instance);
  std::uint32_t status = LV2_OPTIONS_SUCCESS;
  for (LV2_Options_Option* option = options; option->key != 0; ++option) {
    if (!isBlockLengthKey(*option, generator.keys())) {
      status |= LV2_OPTIONS_ERR_BAD_KEY;
      continue;
    }
    generator.reportedLength() = generator.core().blockLength();
    option->size = sizeof generator.reportedLength();
    option->type = generator.keys().atomInt;
    option->value = &generator.reportedLength();
  }
  return status;
}

// [host thread] (LV2 instantiation class). A new block length, chosen as at instantiation, reaches
// the module's pin description.
std::uint32_t setOptions(LV2_Handle instance, const LV2_Options_Option* options) {
  Lv2Instance& generator = *instanceOf(instance);
  std::uint32_t status = LV2_OPTIONS_SUCCESS;
  bool lengthGiven = false;
  for (const LV2_Options_Option* option = options; option->key != 0; ++option) {
    if (isBlockLengthKey(*option, generator.keys())) {
      lengthGiven = true;
    } else {
      status |= LV2_OPTIONS_ERR_BAD_KEY;
    }
  }
  if (!lengthGiven) {
    return status;
  }
  const std::int32_t length = blockLengthIn(options, generator.keys());
  if (length == 0) {
    return status | LV2_OPTIONS_ERR_BAD_VALUE;
  }
  try {
    generator.core().setBlockLength(length);
  } catch (const std::exception&) {
    status |= LV2_OPTIONS_ERR_UNKNOWN;
  }
  return status;
}

const LV2_Options_Interface OPTIONS_INTERFACE = {getOptions, setOptions};

// [any thread]
const void* extensionData(const char* uri) {
  return std::strcmp(uri, LV2_OPTIONS__interface) == 0 ? &OPTIONS_INTERFACE : nullptr;
}

const LV2_Descriptor DESCRIPTOR = {
    QUORVANEL_LV2_URI, instantiate, connectPort, activate, run, nullptr, cleanup, extensionData,
};

}  // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(std::uint32_t index) {
  return index == 0 ? &DESCRIPTOR : nullptr;
}
