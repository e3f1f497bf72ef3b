// The instance's names, the pin descriptions of each side, and the output side's stream settings.
#include <cstring>

#include "host/pin_info.h"
#include "module/display_name.h"
#include "module/plugin.h"

namespace {
// The one pin, on the output side; the name is written with its NUL.
constexpr char OUTPUT_PIN_NAME[] = "Out";
// getPinInfo's results: the number of pins on the side, or no such side.
constexpr std::int32_t OUTPUT_PIN_COUNT = 1;
constexpr std::int32_t INPUT_PIN_COUNT = 0;
constexpr std::int32_t NO_SUCH_SIDE = -1;
}  // namespace

// Host thread.
void PlugIn::getName(char* name) {
  copyDisplayName(name);
}

// Host thread. Every pin of the output side is "Out"; other sides leave the buffer alone.
bool PlugIn::getPinName(std::int32_t, std::int32_t side, char* buffer) {
  if (side == SIDE_OUTPUT) {
    std::memcpy(buffer, OUTPUT_PIN_NAME, sizeof(OUTPUT_PIN_NAME));
  }
  return true;
}

// Host thread. Both sides are described as blocks of doubles of the current buffer length; only
// the fields the module owns are written.
std::int32_t PlugIn::getPinInfo(std::int32_t, std::int32_t side, PinInfo* info) {
  if (side != SIDE_OUTPUT && side != SIDE_INPUT) {
    return NO_SUCH_SIDE;
  }
  info->formatFlags = PIN_F64_BLOCK;
  info->inputSide = side == SIDE_INPUT ? 1 : 0;
  info->sampleCount = bufferLength;
  info->blockLength = bufferLength;
  return side == SIDE_OUTPUT ? OUTPUT_PIN_COUNT : INPUT_PIN_COUNT;
}

// Host thread, between cycles. Stored as given; the host is not told.
void PlugIn::setSampleRate(std::int32_t rate, std::int32_t side) {
  if (side == SIDE_OUTPUT && rate != sampleRate) {
    sampleRate = rate;
  }
}

// Host thread, between cycles. A new length changes the pin's description, so the pin type is
// reported as changed once the length is stored.
void PlugIn::setBufferLength(std::int32_t length, std::int32_t side) {
  if (side == SIDE_OUTPUT && length != bufferLength) {
    bufferLength = length;
    callHost(CB_PROPERTY_CHANGED, PROP_PIN_TYPE, 0);
  }
}

// Host thread, between cycles. Only the output side has a pin whose format can be proposed.
std::int32_t PlugIn::requestPinType(std::int32_t side, std::int32_t, PinRecord* proposal) {
  if (side == SIDE_OUTPUT) {
    acceptPinType(proposal);
  }
  return 0;
}
