/*
 * Copies one settings struct into a plugin instance's control ports, and runs the module in a
 * substitute host to produce the blocks that plugin output is compared with.
 */
#include "tests/lv2/control_settings.h"

#include <gtest/gtest.h>

#include "host/pin_record.h"
#include "lv2/ports.h"
#include "tests/interface/interface.h"

void setControls(HostedInstance& instance, const ControlSettings& settings) {
  instance.control(PORT_SOURCE) = settings.source;
  instance.control(PORT_FREQUENCY) = settings.frequency;
  instance.control(PORT_AMPLITUDE) = settings.amplitude;
  instance.control(PORT_FM) = settings.fm;
  instance.control(PORT_MOD_FREQUENCY) = settings.modFrequency;
  instance.control(PORT_MOD_INDEX) = settings.modIndex;
  instance.control(PORT_ENABLED) = settings.enabled;
}

namespace {
// Not the plugin's marker: elements that neither side writes cannot compare equal.
constexpr float REFERENCE_MARKER = -7777.0f;

HostSettings referenceSettings(std::int32_t sampleRate, std::int32_t bufferLength) {
  HostSettings settings;
  settings.sampleRate = sampleRate;
  settings.bufferLength = bufferLength;
  return settings;
}
}  // namespace

ReferenceModule::ReferenceModule(std::int32_t sampleRate, std::int32_t bufferLength)
    : host_(QUORVANEL_LIBRARY_PATH, referenceSettings(sampleRate, bufferLength)),
      block_(static_cast<std::size_t>(bufferLength)) {
  // A refused format is recorded as a test failure, but construction still completes and later
  // cycles run.
  EXPECT_TRUE(host_.proposePinFormat(iface::PIN_STREAM | iface::PIN_F32));
}

const std::vector<float>& ReferenceModule::process(std::int32_t count) {
  // Refilled before every cycle, so an element the host leaves unwritten shows the marker and not
  // a stale sample. The returned reference is to this one buffer: the next call overwrites it.
  block_.assign(static_cast<std::size_t>(count), REFERENCE_MARKER);
  host_.processInto(block_.data(), count);
  return block_;
}

void ReferenceModule::readPitch(double (&triple)[3]) {
  host_.read(iface::PROP_PITCH, triple);
}
