// The output pin's entries.
#include <cstdint>

#include "host/callback.h"
#include "module/plugin.h"
#include "pin/format_acceptance.h"
#include "pin/output_pin.h"

// [host thread]
bool PlugIn::getPinName(std::int32_t, std::int32_t side, char* buffer) {
  writePinName(side, buffer);
  return true;
}

// [host thread]
std::int32_t PlugIn::getPinInfo(std::int32_t, std::int32_t side, PinInfo* info) {
  return describePins(outputPin, side, info);
}

// [host thread] Between cycles. The host is not told.
void PlugIn::setSampleRate(std::int32_t rate, std::int32_t side) {
  storeSampleRate(outputPin, rate, side);
}

// [host thread] Between cycles. A new length changes the pin's description, so the pin type is
// reported as changed once the length is stored.
void PlugIn::setBufferLength(std::int32_t length, std::int32_t side) {
  if (storeBufferLength(outputPin, length, side)) {
    callHost(CB_PROPERTY_CHANGED, PROP_PIN_TYPE, 0);
  }
}

// [host thread] Between cycles. Only the output side has a pin whose format can be proposed. The
// 0 is the slot's result, which the host receives whether the proposal was accepted or not.
std::int32_t PlugIn::requestPinType(std::int32_t side, std::int32_t, PinRecord* proposal) {
  if (side == SIDE_OUTPUT) {
    acceptPinType(proposal);
  }
  return 0;
}

// [host thread] Between cycles. The host keeps the format: an acceptable proposal goes back to it
// as it stands, and the module keeps no copy. A refused one is dropped without a word.
void PlugIn::acceptPinType(const PinRecord* proposal) {
  if (isAcceptablePinFormat(proposal->formatFlags)) {
    callHost(CB_SET_PIN_TYPE, 0, reinterpret_cast<std::intptr_t>(proposal));
    callHost(CB_PROPERTY_CHANGED, PROP_PIN_TYPE, 0);
  }
}
