// PlugIn: the signal generator's effect class and its instance record.
#pragma once

#include <cstdint>

#include "dsp/sine_block.h"
#include "host/property_ids.h"
#include "host/zk_effect.h"
#include "module/instance_defaults.h"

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
  void ZK_STDCALL getName(char* name) override;
  bool ZK_STDCALL getPinName(std::int32_t unread, std::int32_t side, char* buffer) override;
  std::int32_t ZK_STDCALL getPinInfo(std::int32_t unread, std::int32_t side,
                                     PinInfo* info) override;
  void ZK_STDCALL setSampleRate(std::int32_t rate, std::int32_t side) override;
  void ZK_STDCALL setBufferLength(std::int32_t length, std::int32_t side) override;
  std::int32_t ZK_STDCALL requestPinType(std::int32_t side, std::int32_t unread,
                                         PinRecord* proposal) override;
  // Hands an acceptable pin format on to the host; drops any other. Always 0.
  std::int32_t acceptPinType(const PinRecord* proposal);

  // Pitch (params/pitch.cpp).
  // Sets octave, semitone and cents to the nearest equal-tempered note and the deviation from it.
  void frequencyToPitch(double frequencyHz);
  // Setters of the two pitch forms; each keeps the other form consistent. Always 0.
  std::int32_t setFrequency(double value);
  std::int32_t setPitch(double* values);

  // Properties (params/).
  void ZK_STDCALL setProperty(std::int32_t id, void* value, std::int32_t unread) override;
  std::int32_t ZK_STDCALL getProperty(std::int32_t id, void* destination) override;
  std::int32_t ZK_STDCALL stepProperty(std::int32_t selector1, std::int32_t selector2,
                                       std::int32_t id, double* value) override;
  void ZK_STDCALL declareProperties() override;
  // Setters behind setProperty; each notifies the host of an effective change. Always 0.
  std::int32_t setAmplitude(double value);
  std::int32_t setSource(std::int32_t value);
  std::int32_t setFmEnabled(std::int32_t value);
  std::int32_t setModFrequency(double value);
  std::int32_t setModIndex(double value);

  // The instance's own fields, after the base part. Each has a defined value from the start of
  // construction; the constructor sets the ones that come from the host's answers.
  std::int32_t bufferLength = 0;
  std::int32_t sampleRate = 0;
  std::int32_t mute = 0;
  std::int32_t fmEnabled = 0;
  std::int32_t source = SRC_SINE;
  double frequency = INITIAL_FREQUENCY;
  double amplitude = 0.0;
  double fullScale = 0.0;
  double octave = INITIAL_OCTAVE;
  double semitone = INITIAL_SEMITONE;
  double cents = INITIAL_CENTS;
  double modFrequency = INITIAL_MOD_FREQUENCY;
  double modIndex = INITIAL_MOD_INDEX;
  std::int32_t sampleCounter = 0;
  // The source values 0 to 4; the Source choice list hands the host their addresses.
  std::int32_t sourceValues[SOURCE_COUNT] = {SRC_SINE, SRC_SAW, SRC_TRIANGLE, SRC_SQUARE,
                                             SRC_NOISE};
  // The sine's block function for this processor, chosen once at construction.
  SineBlock sineBlock = fastestSineBlock();
};
