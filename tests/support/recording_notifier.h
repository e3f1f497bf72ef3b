// A stand-in for the instance's host below the property code: it logs each message the property
// code sends, with the callback code the instance would send it under, and copies each record.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "host/callback.h"
#include "host/property_record.h"
#include "params/property_notifier.h"
#include "tests/interface/interface.h"

struct NotifierMessage {
  std::int32_t code;       // CB_PROPERTY_CHANGED, CB_UPDATE_PROPERTY or CB_ADD_PROPERTY
  std::int32_t p1;         // the id changed, UPDATE_ENABLED_STATE, or the declaration's p1
  PropertyRecord* record;  // the record sent, null for a change
  PropertyRecord copy;     // the record's bytes as they arrived
};

class RecordingNotifier final : public PropertyNotifier {
 public:
  void propertyChanged(std::int32_t id) override { log(iface::CB_PROPERTY_CHANGED, id, nullptr); }
  void editableStateChanged(PropertyRecord& record) override {
    log(iface::CB_UPDATE_PROPERTY, iface::UPDATE_ENABLED_STATE, &record);
  }
  void declare(std::int32_t p1, PropertyRecord& record) override {
    log(iface::CB_ADD_PROPERTY, p1, &record);
  }

  std::vector<NotifierMessage> messages;
  // Runs during each message, after it is logged.
  std::function<void(const NotifierMessage&)> onMessage;

 private:
  void log(std::int32_t code, std::int32_t p1, PropertyRecord* record) {
    NotifierMessage message{code, p1, record, {}};
    if (record != nullptr) {
      std::memcpy(&message.copy, record, sizeof message.copy);
    }
    messages.push_back(message);
    if (onMessage) {
      onMessage(messages.back());
    }
  }
};
