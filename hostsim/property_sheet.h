// The host's copy of the module's property declarations: everything a declaration record and its
// descriptor carry, copied out during the callback, with the editable state that updates change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/property_descriptors.h"

struct PropertyChoice {
  std::string label;
  std::int32_t value;  // the int32 read through the entry's value pointer
};

struct DeclaredProperty {
  std::int32_t id = 0;
  std::string name;
  std::int32_t valueType = 0;  // VAL_*
  std::int32_t valueSize = 0;
  bool enabled = false;                 // kept current by CB_UPDATE_PROPERTY
  bool changed = false;                 // set by CB_PROPERTY_CHANGED: the value wants re-reading
  std::int32_t descriptorKind = 0;      // DESC_*, 0 without descriptor
  double lowerLimit = 0.0;              // DESC_RANGE
  double upperLimit = 0.0;              // DESC_RANGE
  std::string onLabel, offLabel;        // DESC_SWITCH
  PitchDescriptor pitch{};              // DESC_PITCH, as received
  std::vector<PropertyChoice> choices;  // DESC_CHOICE, in the module's order
};

class PropertySheet {
 public:
  // In the order of declaration.
  const std::vector<DeclaredProperty>& properties() const;
  // Null when nothing of that id or name was declared.
  const DeclaredProperty* find(std::int32_t id) const;
  const DeclaredProperty* find(const std::string& name) const;

  // Host side, during CB_ADD_PROPERTY: replaces the declaration of the same id, or appends.
  void declare(DeclaredProperty property);
  // For the callback's updates; allocates nothing.
  DeclaredProperty* find(std::int32_t id);

 private:
  std::vector<DeclaredProperty> properties_;
};
