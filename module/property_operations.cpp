// The property entries: Pin Type is the pin's, every other property the property values'.
#include <cstdint>
#include <cstring>

#include "host/callback.h"
#include "host/pin_record.h"
#include "module/floating_point_scope.h"
#include "module/host_property_notifier.h"
#include "module/plugin.h"
#include "params/access.h"
#include "params/declarations.h"

// [host thread] Between cycles. The value is read only for a known id.
void PlugIn::setProperty(std::int32_t id, void* value, std::int32_t) {
  const FloatingPointScope floatingPoint;
  if (id == PROP_PIN_TYPE) {
    acceptPinType(static_cast<const PinRecord*>(value));
    return;
  }
  HostPropertyNotifier notifier(*this);
  applyPropertyEdit(properties, notifier, id, value);
}

// [host thread] Between cycles. The pin type is the host's: it is asked for into a zero-filled
// buffer, so no stack bytes reach the destination where the host leaves some unwritten.
std::int32_t PlugIn::getProperty(std::int32_t id, void* destination) {
  if (id == PROP_PIN_TYPE) {
    PinRecord pinType;
    std::memset(&pinType, 0, sizeof pinType);
    callHost(CB_GET_PIN_TYPE, 0, reinterpret_cast<std::intptr_t>(&pinType));
    std::memcpy(destination, &pinType, sizeof pinType);
    return 1;
  }
  return readPropertyValue(properties, id, destination);
}

// [host thread] Between cycles. Stores nothing and tells the host nothing.
std::int32_t PlugIn::stepProperty(std::int32_t selector1, std::int32_t selector2, std::int32_t id,
                                  double* value) {
  const FloatingPointScope floatingPoint;
  return proposePropertyStep(properties, selector1, selector2, id, value);
}

// [host thread] The host's answers are ignored.
void PlugIn::declareProperties() {
  HostPropertyNotifier notifier(*this);
  declarePropertyList(properties, sourceValues, notifier);
}
