// The setters, with the editable states that Source and Enable FM govern.
#include "params/setters.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/property_record.h"

namespace {

// Compared as received, then bounded below by 0 and stored; the host hears of it afterwards. A
// value that is not finite is ignored: a NaN amplitude would turn float output into NaN.
void setNonNegative(PropertyValues& values, PropertyNotifier& notifier,
                    double PropertyValues::*field, std::int32_t id, double value) {
  if (!std::isfinite(value) || value == values.*field) {
    return;
  }
  values.*field = value < 0.0 ? 0.0 : value;
  notifier.propertyChanged(id);
}

// Sends the record's editable state for one property; the record keeps its other bytes.
void sendEditableState(PropertyNotifier& notifier, PropertyRecord& record, std::int32_t id) {
  record.id = id;
  notifier.editableStateChanged(record);
}

}  // namespace

// [host thread] Between cycles. Any value is stored.
void setMute(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value) {
  if (value != values.mute) {
    values.mute = value;
    notifier.propertyChanged(PROP_MUTE);
  }
}

// [host thread] Between cycles.
void setAmplitude(PropertyValues& values, PropertyNotifier& notifier, double value) {
  setNonNegative(values, notifier, &PropertyValues::amplitude, PROP_AMPLITUDE, value);
}

// [host thread] Between cycles.
void setModFrequency(PropertyValues& values, PropertyNotifier& notifier, double value) {
  setNonNegative(values, notifier, &PropertyValues::modFrequency, PROP_MOD_FREQUENCY, value);
}

// [host thread] Between cycles.
void setModIndex(PropertyValues& values, PropertyNotifier& notifier, double value) {
  setNonNegative(values, notifier, &PropertyValues::modIndex, PROP_MOD_INDEX, value);
}

// [host thread] Between cycles. Any value is stored; process writes nothing for one it does not
// know. Frequency and pitch mean nothing to noise, and only the sine is modulated, so modulation is
// switched off for any other source. Each state is read from source as it is sent, after the
// host's previous callback has returned.
void setSource(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value) {
  if (value == values.source) {
    return;
  }
  values.source = value;
  notifier.propertyChanged(PROP_SOURCE);
  PropertyRecord update;
  std::memset(&update, 0, sizeof update);
  update.enabled = values.source != SRC_NOISE ? 1 : 0;
  sendEditableState(notifier, update, PROP_FREQUENCY);
  sendEditableState(notifier, update, PROP_PITCH);
  update.enabled = values.source == SRC_SINE ? 1 : 0;
  sendEditableState(notifier, update, PROP_FM_ENABLE);
  if (values.source != SRC_SINE) {
    setFmEnabled(values, notifier, 0);
  }
}

// [host thread] Between cycles. Any value is stored; only 1 counts as on. The source is not
// looked at.
void setFmEnabled(PropertyValues& values, PropertyNotifier& notifier, std::int32_t value) {
  if (value == values.fmEnabled) {
    return;
  }
  values.fmEnabled = value;
  notifier.propertyChanged(PROP_FM_ENABLE);
  PropertyRecord update;
  std::memset(&update, 0, sizeof update);
  update.enabled = values.fmEnabled == 1 ? 1 : 0;
  sendEditableState(notifier, update, PROP_MOD_FREQUENCY);
  sendEditableState(notifier, update, PROP_MOD_INDEX);
}
