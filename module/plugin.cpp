#include "module/plugin.h"

#include "module/display_name.h"
#include "module/instance_defaults.h"

// [host thread] Inside LoadEffect. Asks the host for buffer length, sample rate and sample width.
PlugIn::PlugIn(HostCallback callback, std::int32_t context, std::int32_t param)
    : ZKEffect(callback, context, param) {
  outputPin.bufferLength =
      callHost(CB_GET_STREAM_INFO, STREAM_INFO_BUFFER_LENGTH, STREAM_INFO_OUTPUT);
  outputPin.sampleRate = callHost(CB_GET_STREAM_INFO, STREAM_INFO_SAMPLE_RATE, STREAM_INFO_OUTPUT);
  const std::int32_t sampleWidth = callHost(CB_GET_SAMPLE_WIDTH, SAMPLE_WIDTH_OUTPUT, 0);
  fullScale = sampleWidth == SAMPLE_WIDTH_32_BIT ? FULL_SCALE_32_BIT : FULL_SCALE_16_BIT;
  properties.amplitude = fullScale * INITIAL_AMPLITUDE_SHARE;
}

// [host thread]
void PlugIn::getName(char* name) {
  copyDisplayName(name);
}

// [host thread] Through the table to slot 6, so a replaced slot is honoured; a and b are unused.
std::int32_t PlugIn::forwardCode2(std::int32_t, std::int32_t) {
  return sendCode129();
}
// [host thread] Through the table to slot 7; a and b are unused.
std::int32_t PlugIn::forwardCode3(std::int32_t, std::int32_t) {
  return sendCode130();
}
