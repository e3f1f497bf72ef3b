/*
 * Finds the block length in a host's LV2 features. The keys are mapped once to URIDs, and the
 * option list is then scanned by comparing those numbers. A zero means absent throughout, for keys
 * and lengths alike.
 */
#include "lv2/block_length_option.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>

#include <cstring>

#include "lv2/host_features.h"

namespace {

// The option's value when it is a positive atom:Int, else 0.
std::int32_t positiveInt(const LV2_Options_Option& option, const BlockLengthKeys& keys) {
  if (option.type != keys.atomInt || option.size != sizeof(std::int32_t) ||
      option.value == nullptr) {
    return 0;
  }
  std::int32_t value = 0;
  std::memcpy(&value, option.value, sizeof value);
  return value > 0 ? value : 0;
}

}  // namespace

BlockLengthKeys mapBlockLengthKeys(const LV2_Feature* const* features) {
  const auto* map = static_cast<const LV2_URID_Map*>(featureData(features, LV2_URID__map));
  // Zero keys match no option, so blockLengthIn then gives 0.
  if (map == nullptr) {
    return {};
  }
  return {map->map(map->handle, LV2_BUF_SIZE__nominalBlockLength),
          map->map(map->handle, LV2_BUF_SIZE__maxBlockLength),
          map->map(map->handle, LV2_ATOM__Int)};
}

const LV2_Options_Option* offeredOptions(const LV2_Feature* const* features) {
  return static_cast<const LV2_Options_Option*>(featureData(features, LV2_OPTIONS__options));
}

bool isBlockLengthKey(const LV2_Options_Option& option, const BlockLengthKeys& keys) {
  // The test against 0 keeps an unmapped key, itself 0, from matching.
  return option.context == LV2_OPTIONS_INSTANCE && option.key != 0 &&
         (option.key == keys.nominal || option.key == keys.maximum);
}

std::int32_t blockLengthIn(const LV2_Options_Option* options, const BlockLengthKeys& keys) {
  std::int32_t nominal = 0, maximum = 0;
  for (const LV2_Options_Option* option = options; option != nullptr && option->key != 0;
       ++option) {
    if (!isBlockLengthKey(*option, keys)) {
      continue;
    }
    (option->key == keys.nominal ? nominal : maximum) = positiveInt(*option, keys);
  }
  // Nominal wins in whatever order the options come: 256 with a maximum of 4096 gives 256, while a
  // nominal of -1 counts as 0 and gives 4096.
  return nominal != 0 ? nominal : maximum;
}
