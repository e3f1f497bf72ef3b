/*
 * Answers for the pins of whichever side is asked about and keeps the output pin's stream
 * settings. The input side is valid but has no pins, so it still gets a description, with a count
 * of 0; a value that is neither side gives -1 and leaves the record untouched.
 */
#include "pin/output_pin.h"

#include <cstring>

#include "host/pin_record.h"

namespace {
constexpr char OUTPUT_PIN_NAME[] = "Out";
// describePins's results: the number of pins on the side, or no such side.
constexpr std::int32_t OUTPUT_PIN_COUNT = 1;
constexpr std::int32_t INPUT_PIN_COUNT = 0;
constexpr std::int32_t NO_SUCH_SIDE = -1;
}  // namespace

void writePinName(std::int32_t side, char* buffer) {
  if (side == SIDE_OUTPUT) {
    // Copies 4 bytes, the NUL included, so the buffer must hold at least that many.
    std::memcpy(buffer, OUTPUT_PIN_NAME, sizeof(OUTPUT_PIN_NAME));
  }
}

std::int32_t describePins(const OutputPin& pin, std::int32_t side, PinInfo* info) {
  if (side != SIDE_OUTPUT && side != SIDE_INPUT) {
    return NO_SUCH_SIDE;
  }
  info->formatFlags = PIN_F64_BLOCK;
  info->inputSide = side == SIDE_INPUT ? 1 : 0;
  info->sampleCount = pin.bufferLength;
  info->blockLength = pin.bufferLength;
  return side == SIDE_OUTPUT ? OUTPUT_PIN_COUNT : INPUT_PIN_COUNT;
}

void storeSampleRate(OutputPin& pin, std::int32_t rate, std::int32_t side) {
  if (side == SIDE_OUTPUT && rate != pin.sampleRate) {
    pin.sampleRate = rate;
  }
}

bool storeBufferLength(OutputPin& pin, std::int32_t length, std::int32_t side) {
  if (side == SIDE_OUTPUT && length != pin.bufferLength) {
    pin.bufferLength = length;
    return true;
  }
  return false;
}
