#include "pin/format_acceptance.h"

#include <algorithm>
#include <iterator>

#include "host/pin_record.h"

namespace {
// Besides PIN_F64_BLOCK alone, a carrier with a sample type: a proposal is acceptable when it holds
// every bit of one of these masks.
constexpr std::int32_t CARRIER_AND_TYPE_MASKS[] = {
    PIN_STREAM | PIN_F64, PIN_STREAM | PIN_F32, PIN_STREAM | PIN_I32, PIN_STREAM | PIN_I16,
    PIN_VALUE | PIN_F64,  PIN_VALUE | PIN_F32,  PIN_VALUE | PIN_I32,  PIN_VALUE | PIN_I16,
};
}  // namespace

bool isAcceptablePinFormat(std::int32_t formatFlags) {
  if ((formatFlags & PIN_F64_BLOCK) != 0) {
    return true;
  }
  return std::any_of(std::begin(CARRIER_AND_TYPE_MASKS), std::end(CARRIER_AND_TYPE_MASKS),
                     [formatFlags](std::int32_t mask) { return (formatFlags & mask) == mask; });
}
