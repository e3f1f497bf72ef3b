// The LV2 entry point and the plugin's descriptor: each LV2 function hands on to the adapter, and
// the options interface reports and changes the block length that the module's pin describes.
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

#include "lv2/block_length_option.h"
#include "lv2/generator_adapter.h"
#include "lv2/refusal_log.h"

namespace {

// The block length the module is told when the host offers none through its options.
constexpr std::int32_t NOMINAL_BLOCK_LENGTH = 4096;

struct Plugin {
  Plugin(double sampleRate, const LV2_Feature* const* features)
      : keys(mapBlockLengthKeys(features)),
        adapter(sampleRate, offeredLength(blockLengthIn(offeredOptions(features), keys))) {}

  static std::int32_t offeredLength(std::int32_t length) {
    return length > 0 ? length : NOMINAL_BLOCK_LENGTH;
  }

  BlockLengthKeys keys;
  GeneratorAdapter adapter;
  std::int32_t reportedLength = 0;  // the value that options get() points at
};

Plugin* pluginOf(LV2_Handle instance) {
  return static_cast<Plugin*>(instance);
}

// Host thread (instantiation class). Null when the module cannot be set up, a sample rate it
// cannot take included, with the reason in the host's log.
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
  try {
    return new Plugin(sampleRate, features);
  } catch (const std::exception& error) {
    logRefusal(features, error.what());
    return nullptr;
  }
}

// Audio thread.
void connectPort(LV2_Handle instance, std::uint32_t port, void* data) {
  pluginOf(instance)->adapter.connect(port, data);
}

// Host thread (instantiation class).
void activate(LV2_Handle instance) {
  pluginOf(instance)->adapter.activate();
}

// Audio thread: no allocation, no lock, no I/O.
void run(LV2_Handle instance, std::uint32_t sampleCount) {
  pluginOf(instance)->adapter.run(sampleCount);
}

// Host thread (instantiation class).
void cleanup(LV2_Handle instance) {
  delete pluginOf(instance);
}

// Host thread (instantiation class). Both block length keys answer the length of the module's pin
// description; any other key is unknown.
std::uint32_t getOptions(LV2_Handle instance, LV2_Options_Option* options) {
  Plugin& plugin = *pluginOf(instance);
  std::uint32_t status = LV2_OPTIONS_SUCCESS;
  for (LV2_Options_Option* option = options; option->key != 0; ++option) {
    if (!isBlockLengthKey(*option, plugin.keys)) {
      status |= LV2_OPTIONS_ERR_BAD_KEY;
      continue;
    }
    plugin.reportedLength = plugin.adapter.blockLength();
    option->size = sizeof plugin.reportedLength;
    option->type = plugin.keys.atomInt;
    option->value = &plugin.reportedLength;
  }
  return status;
}

// Host thread (instantiation class). A new block length, chosen as at instantiation, reaches the
// module's pin description.
std::uint32_t setOptions(LV2_Handle instance, const LV2_Options_Option* options) {
  Plugin& plugin = *pluginOf(instance);
  std::uint32_t status = LV2_OPTIONS_SUCCESS;
  bool lengthGiven = false;
  for (const LV2_Options_Option* option = options; option->key != 0; ++option) {
    if (isBlockLengthKey(*option, plugin.keys)) {
      lengthGiven = true;
    } else {
      status |= LV2_OPTIONS_ERR_BAD_KEY;
    }
  }
  if (!lengthGiven) {
    return status;
  }
  const std::int32_t length = blockLengthIn(options, plugin.keys);
  if (length == 0) {
    return status | LV2_OPTIONS_ERR_BAD_VALUE;
  }
  try {
    plugin.adapter.setBlockLength(length);
  } catch (const std::exception&) {
    status |= LV2_OPTIONS_ERR_UNKNOWN;
  }
  return status;
}

const LV2_Options_Interface OPTIONS_INTERFACE = {getOptions, setOptions};

// Any thread.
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
