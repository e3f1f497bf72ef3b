// The block length that a host offers through LV2's options (opts:options, keys mapped by its
// urid:map): bufsz:nominalBlockLength, else bufsz:maxBlockLength, each a positive atom:Int.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>

struct BlockLengthKeys {
  LV2_URID nominal = 0;
  LV2_URID maximum = 0;
  LV2_URID atomInt = 0;
};

// The URIDs from the host's urid:map; all 0 when it offers none.
BlockLengthKeys mapBlockLengthKeys(const LV2_Feature* const* features);

// The host's options, or null when it offers none.
const LV2_Options_Option* offeredOptions(const LV2_Feature* const* features);

// True for an instance option of either block length key.
bool isBlockLengthKey(const LV2_Options_Option& option, const BlockLengthKeys& keys);

// The length the options give, 0 when they give no positive atom:Int for either key. `options`
// may be null; the list ends at an option whose key is 0.
std::int32_t blockLengthIn(const LV2_Options_Option* options, const BlockLengthKeys& keys);
