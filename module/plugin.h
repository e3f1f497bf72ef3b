// PlugIn: the signal generator's effect class and its instance record.
#pragma once

#include <cstdint>

#include "host/property_ids.h"
#include "host/zk_effect.h"

class PlugIn : public ZKEffect {
 public:
  // Host thread, inside LoadEffect. Asks the host for buffer length, sample rate and sample width.
  PlugIn(HostCallback callback, std::int32_t context, std::int32_t param);

  // Module boundary (module/plugin.cpp).
  std::int32_t ZK_STDCALL forwardCode2(std::int32_t a, std::int32_t b) override;
  std::int32_t ZK_STDCALL forwardCode3(std::int32_t a, std::int32_t b) override;

  // Signal generation (dsp/).
  void ZK_STDCALL reset() override;
  std::int32_t ZK_STDCALL process(std::int32_t unread1, PinRecord** outputs,
                                  std::int32_t unread2) override;

  // Output pin (pin/).

  // Pitch (params/pitch.cpp).

  // Properties (params/).

  // The instance's own fields, after the base part.
  std::int32_t bufferLength;
  std::int32_t sampleRate;
  std::int32_t mute;
  std::int32_t fmEnabled;
  std::int32_t source;
  double frequency;
  double amplitude;
  double fullScale;
  double octave;
  double semitone;
  double cents;
  double modFrequency;
  double modIndex;
  std::int32_t sampleCounter;
  // The source values 0 to 4; the Source choice list hands the host their addresses.
  std::int32_t sourceValues[SOURCE_COUNT];
};
