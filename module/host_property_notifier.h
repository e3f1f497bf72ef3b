// The property code's messages, sent to the instance's host through its callback.
#pragma once

#include <cstdint>

#include "host/callback.h"
#include "host/property_record.h"
#include "host/zk_effect.h"
#include "params/property_notifier.h"

// Each message becomes one callHost call: the opcode, an integer, then the record's address as an
// intptr_t, or 0 where the id alone says what changed.
class HostPropertyNotifier final : public PropertyNotifier {
 public:
  explicit HostPropertyNotifier(ZKEffect& effect) : effect_(effect) {}

  void propertyChanged(std::int32_t id) override { effect_.callHost(CB_PROPERTY_CHANGED, id, 0); }
  void editableStateChanged(PropertyRecord& record) override {
    effect_.callHost(CB_UPDATE_PROPERTY, UPDATE_ENABLED_STATE,
                     reinterpret_cast<std::intptr_t>(&record));
  }
  void declare(std::int32_t p1, PropertyRecord& record) override {
    effect_.callHost(CB_ADD_PROPERTY, p1, reinterpret_cast<std::intptr_t>(&record));
  }

 private:
  // Held by reference, not owned: the effect must outlive this object.
  ZKEffect& effect_;
};
