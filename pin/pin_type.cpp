// Acceptance of a pin format proposed by the host.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "module/plugin.h"

namespace {
// Besides PIN_F64_BLOCK alone, a carrier with a sample type: a proposal is acceptable when it holds
// every bit of one of these masks.
constexpr std::int32_t CARRIER_AND_TYPE_MASKS[] = {
    PIN_STREAM | PIN_F64, PIN_STREAM | PIN_F32, PIN_STREAM | PIN_I32, PIN_STREAM | PIN_I16,
    PIN_VALUE | PIN_F64,  PIN_VALUE | PIN_F32,  PIN_VALUE | PIN_I32,  PIN_VALUE | PIN_I16,
};

bool isAcceptable(std::int32_t formatFlags) {
  if ((formatFlags & PIN_F64_BLOCK) != 0) {
    return true;
  }
  return std::any_of(std::begin(CARRIER_AND_TYPE_MASKS), std::end(CARRIER_AND_TYPE_MASKS),
                     [formatFlags](std::int32_t mask) { return (formatFlags & mask) == mask; });
}
}  // namespace

// Host thread, between cycles. The host keeps the format: an acceptable proposal goes back to it
// as it stands, and the module keeps no copy. A refused one is dropped without a word.
std::int32_t PlugIn::acceptPinType(const PinRecord* proposal) {
  if (isAcceptable(proposal->formatFlags)) {
    callHost(CB_SET_PIN_TYPE, 0, reinterpret_cast<std::intptr_t>(proposal));
    callHost(CB_PROPERTY_CHANGED, PROP_PIN_TYPE, 0);
  }
  return 0;
}
