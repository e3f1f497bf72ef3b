// The setters of Amplitude, Source, Enable FM and the two modulation properties, with the editable
// states that Source and Enable FM govern.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/callback.h"
#include "host/property_record.h"
#include "module/plugin.h"

namespace {

// Compared as received, then bounded below by 0 and stored; the host hears of it afterwards. A
// value that is not finite is ignored: a NaN amplitude would turn float output into NaN.
std::int32_t setNonNegative(PlugIn& plugIn, double PlugIn::*field, std::int32_t id, double value) {
  if (!std::isfinite(value) || value == plugIn.*field) {
    return 0;
  }
  plugIn.*field = value < 0.0 ? 0.0 : value;
  plugIn.callHost(CB_PROPERTY_CHANGED, id, 0);
  return 0;
}

// Sends the record's editable state for one property; the record keeps its other bytes.
void sendEditableState(PlugIn& plugIn, PropertyRecord& record, std::int32_t id) {
  record.id = id;
  plugIn.callHost(CB_UPDATE_PROPERTY, UPDATE_ENABLED_STATE,
                  reinterpret_cast<std::intptr_t>(&record));
}

}  // namespace

// Host thread, between cycles.
std::int32_t PlugIn::setAmplitude(double value) {
  return setNonNegative(*this, &PlugIn::amplitude, PROP_AMPLITUDE, value);
}

// Host thread, between cycles.
std::int32_t PlugIn::setModFrequency(double value) {
  return setNonNegative(*this, &PlugIn::modFrequency, PROP_MOD_FREQUENCY, value);
}

// Host thread, between cycles.
std::int32_t PlugIn::setModIndex(double value) {
  return setNonNegative(*this, &PlugIn::modIndex, PROP_MOD_INDEX, value);
}

// Host thread, between cycles. Any value is stored; process writes nothing for one it does not
// know. Frequency and pitch mean nothing to noise, and only the sine is modulated, so modulation is
// switched off for any other source. Each state is read from source as it is sent, after the
// host's previous callback has returned.
std::int32_t PlugIn::setSource(std::int32_t value) {
  if (value == source) {
    return 0;
  }
  source = value;
  callHost(CB_PROPERTY_CHANGED, PROP_SOURCE, 0);
  PropertyRecord update;
  std::memset(&update, 0, sizeof update);
  update.enabled = source != SRC_NOISE ? 1 : 0;
  sendEditableState(*this, update, PROP_FREQUENCY);
  sendEditableState(*this, update, PROP_PITCH);
  update.enabled = source == SRC_SINE ? 1 : 0;
  sendEditableState(*this, update, PROP_FM_ENABLE);
  if (source != SRC_SINE) {
    setFmEnabled(0);
  }
  return 0;
}

// Host thread, between cycles. Any value is stored; only 1 counts as on. The source is not
// looked at.
std::int32_t PlugIn::setFmEnabled(std::int32_t value) {
  if (value == fmEnabled) {
    return 0;
  }
  fmEnabled = value;
  callHost(CB_PROPERTY_CHANGED, PROP_FM_ENABLE, 0);
  PropertyRecord update;
  std::memset(&update, 0, sizeof update);
  update.enabled = fmEnabled == 1 ? 1 : 0;
  sendEditableState(*this, update, PROP_MOD_FREQUENCY);
  sendEditableState(*this, update, PROP_MOD_INDEX);
  return 0;
}
