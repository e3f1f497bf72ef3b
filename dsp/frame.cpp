#include "dsp/frame.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Counts below 1 make a block of no elements.
std::size_t blockLength(std::int32_t sampleCount) {
  return sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0u;
}

// Width in bytes of the widest element type flagged on the pin; 0 when no type is flagged.
std::size_t widestElementSize(std::int32_t flags) {
  if ((flags & (PIN_F64 | PIN_F64_BLOCK)) != 0) {
    return sizeof(double);
  }
  if ((flags & (PIN_I32 | PIN_F32)) != 0) {
    return sizeof(std::int32_t);
  }
  if ((flags & PIN_I16) != 0) {
    return sizeof(std::int16_t);
  }
  return 0;
}

}  // namespace

void writeFrame(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  state.writer(state, waveform, tone, pin);
}

void clearFrame(const PinRecord& pin) {
  const std::int32_t flags = pin.formatFlags;
  const bool carriesBlock = (flags & (PIN_STREAM | PIN_F64_BLOCK)) != 0;
  const std::size_t elements =
      (flags & PIN_VALUE) != 0 && !carriesBlock ? 1u : blockLength(pin.sampleCount);
  std::memset(pin.data, 0, widestElementSize(flags) * elements);
}
