// What the property code tells the host, one call per message, in the order the messages go.
#pragma once

#include <cstdint>

#include "host/property_record.h"

class PropertyNotifier {
 public:
  // The property's stored value changed.
  virtual void propertyChanged(std::int32_t id) = 0;
  // The editable state in the record (its enabled field) now holds for the property record.id.
  // The record is the caller's; what the host writes into it stays there.
  virtual void editableStateChanged(PropertyRecord& record) = 0;
  // Declares the property the record describes; p1 is the declaration's first argument.
  virtual void declare(std::int32_t p1, PropertyRecord& record) = 0;

 protected:
  ~PropertyNotifier() = default;
};
