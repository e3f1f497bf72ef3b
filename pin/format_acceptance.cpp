#include "pin/format_acceptance.h"

#include "dsp/sample_formats.h"
#include "host/pin_record.h"

bool isAcceptablePinFormat(std::int32_t formatFlags) {
  // A flag that names a block of one type by itself suffices (PIN_F64_BLOCK); otherwise a carrier
  // must come with any one of the element types. Other bits play no part.
  constexpr std::int32_t CARRIERS = PIN_STREAM | PIN_VALUE;
  if ((formatFlags & sampleBlockFlags()) != 0) {
    return true;
  }
  return (formatFlags & CARRIERS) != 0 && (formatFlags & sampleTypeFlags()) != 0;
}
