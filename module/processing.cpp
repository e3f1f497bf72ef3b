// The processing entries: the frame's waveform and tone taken from the property values, under the
// module's floating-point state.
#include <cstdint>
#include <optional>

#include "dsp/frame.h"
#include "module/floating_point_scope.h"
#include "module/plugin.h"

namespace {

// The waveform the Source and Enable FM values select; none for a source value it does not know.
// Only 1 counts as FM on.
std::optional<Waveform> selectedWaveform(const PropertyValues& values) {
  switch (values.source) {
    case SRC_SINE:
      return values.fmEnabled == 1 ? Waveform::fmSine : Waveform::sine;
    case SRC_SAW:
      return Waveform::sawtooth;
    case SRC_TRIANGLE:
      return Waveform::triangle;
    case SRC_SQUARE:
      return Waveform::square;
    case SRC_NOISE:
      return Waveform::noise;
    default:
      return std::nullopt;
  }
}

}  // namespace

// [audio thread] No allocation, no lock, no host callback.
std::int32_t PlugIn::process(std::int32_t, PinRecord** outputs, std::int32_t) {
  const FloatingPointScope floatingPoint;
  if (outputPin.sampleRate <= 0 || outputs == nullptr || outputs[0] == nullptr) {
    return 1;
  }
  const PinRecord& pin = *outputs[0];
  if (pin.data == nullptr) {
    return 1;
  }
  if (properties.mute != 0) {
    clearFrame(pin);
    return 1;
  }
  const std::optional<Waveform> waveform = selectedWaveform(properties);
  if (!waveform) {
    return 1;
  }
  const Tone tone{properties.frequency, properties.amplitude,
                  static_cast<double>(outputPin.sampleRate), properties.modFrequency,
                  properties.modIndex};
  writeFrame(frame, *waveform, tone, pin);
  return 1;
}

// [audio thread] No allocation, no lock, no host callback. Restarts the time base; the noise
// generator runs on.
void PlugIn::reset() {
  frame.sampleCounter = 0;
}
