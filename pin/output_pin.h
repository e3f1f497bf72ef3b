// The one output pin: its stream settings, its name and the description of each side's pins.
#pragma once

#include <cstdint>

#include "host/pin_info.h"

struct OutputPin {
  std::int32_t bufferLength = 0;  // elements per cycle
  std::int32_t sampleRate = 0;    // Hz
};

// [host thread] Every pin of the output side is "Out", written with its NUL; other sides leave the
// buffer alone.
void writePinName(std::int32_t side, char* buffer);

// [host thread] Both sides are described as blocks of doubles of the current buffer length; only
// the fields the module owns are written. The number of pins on the side, or -1 for no such side.
std::int32_t describePins(const OutputPin& pin, std::int32_t side, PinInfo* info);

// [host thread] Between cycles. Stored as given for the output side.
void storeSampleRate(OutputPin& pin, std::int32_t rate, std::int32_t side);

// [host thread] Between cycles. Stored as given for the output side; true when the stored length
// changed, which changes the pin's description.
bool storeBufferLength(OutputPin& pin, std::int32_t length, std::int32_t side);
