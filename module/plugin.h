// PlugIn: the signal generator's effect class and its instance record. It owns one record per
// concern (the output pin, the property values, the frame) and implements the interface table by
// handing each operation to the part it belongs to.
#pragma once

#include <cstdint>

#include "dsp/frame.h"
#include "host/property_ids.h"
#include "host/zk_effect.h"
#include "params/property_values.h"
#include "pin/output_pin.h"

class PlugIn : public ZKEffect {
 public:
  // Construction, inside LoadEffect (module/plugin.cpp).
  PlugIn(HostCallback callback, std::int32_t context, std::int32_t param);

  // Names and the module boundary (module/plugin.cpp).
  void ZK_STDCALL getName(char* name) override;
  std::int32_t ZK_STDCALL forwardCode2(std::int32_t a, std::int32_t b) override;
  std::int32_t ZK_STDCALL forwardCode3(std::int32_t a, std::int32_t b) override;

  // Signal generation (module/processing.cpp).
  void ZK_STDCALL reset() override;
  std::int32_t ZK_STDCALL process(std::int32_t unread1, PinRecord** outputs,
                                  std::int32_t unread2) override;

  // Output pin (module/pin_operations.cpp).
  bool ZK_STDCALL getPinName(std::int32_t unread, std::int32_t side, char* buffer) override;
  std::int32_t ZK_STDCALL getPinInfo(std::int32_t unread, std::int32_t side,
                                     PinInfo* info) override;
  void ZK_STDCALL setSampleRate(std::int32_t rate, std::int32_t side) override;
  void ZK_STDCALL setBufferLength(std::int32_t length, std::int32_t side) override;
  std::int32_t ZK_STDCALL requestPinType(std::int32_t side, std::int32_t unread,
                                         PinRecord* proposal) override;
  // Hands an acceptable pin format on to the host; drops any other.
  void acceptPinType(const PinRecord* proposal);

  // Properties (module/property_operations.cpp).
  void ZK_STDCALL setProperty(std::int32_t id, void* value, std::int32_t unread) override;
  std::int32_t ZK_STDCALL getProperty(std::int32_t id, void* destination) override;
  std::int32_t ZK_STDCALL stepProperty(std::int32_t selector1, std::int32_t selector2,
                                       std::int32_t id, double* value) override;
  void ZK_STDCALL declareProperties() override;

  // The instance's own records, after the base part. Each has a defined value from the start of
  // construction; the constructor sets the ones that come from the host's answers.
  OutputPin outputPin;
  PropertyValues properties;
  // The full scale of the host's sample width, a field of the instance record that nothing reads
  // after construction: it serves only to derive the initial amplitude, half of it.
  double fullScale = 0.0;
  FrameState frame;
  // The source values 0 to 4; the Source choice list hands the host their addresses.
  std::int32_t sourceValues[SOURCE_COUNT] = {SRC_SINE, SRC_SAW, SRC_TRIANGLE, SRC_SQUARE,
                                             SRC_NOISE};
};
