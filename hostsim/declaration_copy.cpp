/*
 * Copies a PropertyRecord and what its pointers lead to into a DeclaredProperty that keeps no
 * pointer into the module's memory. The kind at the head of the descriptor decides which fields
 * are filled, and the others keep their defaults. An unreadable choice list throws HostError
 * before the caller receives anything.
 */
#include "hostsim/declaration_copy.h"

#include <cstring>
#include <string>

#include "host/property_descriptors.h"
#include "hostsim/host_error.h"

namespace {

// More entries than any editor could show: the count is not to be trusted.
constexpr std::int32_t MAX_CHOICES = 4096;

// The search for the NUL stops at size, so a label filling all 280 bytes is taken whole.
std::string textOf(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

void copyChoices(const ChoiceDescriptor& list, DeclaredProperty& property) {
  // Tested before an entry is touched: -1 and 4097 throw, while 0 passes even with null entries.
  if (list.count < 0 || list.count > MAX_CHOICES || (list.count > 0 && list.entries == nullptr)) {
    throw HostError("property \"" + property.name + "\": unreadable choice list of " +
                    std::to_string(list.count) + " entries");
  }
  for (std::int32_t k = 0; k < list.count; ++k) {
    const ChoiceEntry& entry = list.entries[k];
    // A null value pointer is recorded as 0.
    property.choices.push_back(
        {textOf(entry.label, PROPERTY_TEXT_SIZE), entry.value != nullptr ? *entry.value : 0});
  }
}

}  // namespace

DeclaredProperty copyDeclaration(const PropertyRecord& record) {
  DeclaredProperty property;
  property.id = record.id;
  property.name = textOf(record.name, PROPERTY_TEXT_SIZE);
  property.valueType = record.valueType;
  property.valueSize = record.valueSize;
  property.enabled = record.enabled != 0;
  if (record.descriptor == nullptr) {
    return property;
  }
  // Every descriptor begins with its int32 kind, so this much can be read before the record's type
  // is known.
  std::memcpy(&property.descriptorKind, record.descriptor, sizeof property.descriptorKind);
  switch (property.descriptorKind) {
    case DESC_RANGE: {
      const auto* range = static_cast<const RangeDescriptor*>(record.descriptor);
      property.lowerLimit = range->lowerLimit;
      property.upperLimit = range->upperLimit;
      break;
    }
    case DESC_SWITCH: {
      const auto* labels = static_cast<const SwitchDescriptor*>(record.descriptor);
      property.onLabel = textOf(labels->onLabel, PROPERTY_TEXT_SIZE);
      property.offLabel = textOf(labels->offLabel, PROPERTY_TEXT_SIZE);
      break;
    }
    case DESC_PITCH:
      std::memcpy(&property.pitch, record.descriptor, sizeof property.pitch);
      break;
    case DESC_CHOICE:
      copyChoices(*static_cast<const ChoiceDescriptor*>(record.descriptor), property);
      break;
    default:
      break;  // a kind this host does not know: only the kind is kept
  }
  return property;
}
