/*
 * Gives a test the same control values on two paths: into the plugin instance's ports, and as
 * property edits on a module hosted directly. The second path converts each port float to the type
 * its property takes, then renders blocks and reads the pitch for comparison with the plugin's
 * output.
 */
#include "lv2/tests/control_settings.h"

#include <gtest/gtest.h>

#include "host/pin_record.h"
#include "host/property_ids.h"
#include "lv2/ports.h"

void setControls(PluginInstance& instance, const ControlSettings& settings) {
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
  // A refused format records a test failure but does not stop the constructor.
  EXPECT_TRUE(host_.proposePinFormat(PIN_STREAM | PIN_F32));
}

void ReferenceModule::apply(const ControlSettings& settings) {
  // The cast drops the fraction, so 2.9 selects source 2; switches count as on only above zero,
  // and mute is the inverse of enabled.
  std::int32_t source = static_cast<std::int32_t>(settings.source);
  std::int32_t fm = settings.fm > 0.0f ? 1 : 0;
  double frequency = settings.frequency;
  double amplitude = settings.amplitude;
  double modFrequency = settings.modFrequency;
  double modIndex = settings.modIndex;
  std::int32_t mute = settings.enabled > 0.0f ? 0 : 1;
  // Source and FM switch go first because they decide whether the later edits are accepted.
  // Results are ignored, so a refused edit leaves the property as it was.
  host_.trySet(PROP_SOURCE, &source);
  host_.trySet(PROP_FM_ENABLE, &fm);
  host_.trySet(PROP_FREQUENCY, &frequency);
  host_.trySet(PROP_AMPLITUDE, &amplitude);
  host_.trySet(PROP_MOD_FREQUENCY, &modFrequency);
  host_.trySet(PROP_MOD_INDEX, &modIndex);
  host_.trySet(PROP_MUTE, &mute);
}

const std::vector<float>& ReferenceModule::process(std::int32_t count) {
  // The block is resized to this cycle's count and refilled, so the reference returned earlier
  // shows the new contents or, after a reallocation, dangles.
  block_.assign(static_cast<std::size_t>(count), REFERENCE_MARKER);
  host_.processInto(block_.data(), count);
  return block_;
}

void ReferenceModule::readPitch(double (&triple)[3]) {
  host_.read(PROP_PITCH, triple);
}
