/*
 * Keeps declarations in a vector searched linearly, with at most one entry per id, while names may
 * repeat and the first match wins.
 */
#include "hostsim/property_sheet.h"

#include <utility>

const std::vector<DeclaredProperty>& PropertySheet::properties() const {
  return properties_;
}

const DeclaredProperty* PropertySheet::find(std::int32_t id) const {
  for (const DeclaredProperty& property : properties_) {
    if (property.id == id) {
      return &property;
    }
  }
  return nullptr;
}

const DeclaredProperty* PropertySheet::find(const std::string& name) const {
  for (const DeclaredProperty& property : properties_) {
    if (property.name == name) {
      return &property;
    }
  }
  return nullptr;
}

DeclaredProperty* PropertySheet::find(std::int32_t id) {
  for (DeclaredProperty& property : properties_) {
    if (property.id == id) {
      return &property;
    }
  }
  return nullptr;
}

void PropertySheet::declare(DeclaredProperty property) {
  // A repeated id keeps its position but takes all new values, enabled and changed included.
  // Appending may reallocate, which invalidates pointers from find.
  if (DeclaredProperty* existing = find(property.id)) {
    *existing = std::move(property);
  } else {
    properties_.push_back(std::move(property));
  }
}
