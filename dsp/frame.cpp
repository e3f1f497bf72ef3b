#include "dsp/frame.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dsp/sample_formats.h"

namespace {

// Width in bytes of the widest element type flagged on the pin, by its type flag or its own block
// flag; 0 when no type is flagged.
std::size_t widestElementSize(std::int32_t flags) {
  std::size_t widest = 0;
  forEachSampleFormat([&](const auto& format) {
    if ((flags & (format.typeFlag | format.blockFlag)) != 0 && format.size > widest) {
      widest = format.size;
    }
  });
  return widest;
}

}  // namespace

void writeFrame(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin) {
  state.writer(state, waveform, tone, pin);
}

void clearFrame(const PinRecord& pin) {
  const std::int32_t flags = pin.formatFlags;
  const bool carriesBlock = (flags & (PIN_STREAM | sampleBlockFlags())) != 0;
  const std::size_t elements =
      (flags & PIN_VALUE) != 0 && !carriesBlock ? 1u : blockLength(pin.sampleCount);
  std::memset(pin.data, 0, widestElementSize(flags) * elements);
}
