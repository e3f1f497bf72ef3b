// The host's description of a property, sent when a property is declared and when its editable
// state changes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"

// Value type codes of PropertyRecord::valueType. These numbers, and p1 of the property callbacks,
// mean something to the host alone (host/unknown_meanings.h).
inline constexpr std::int32_t VAL_CHOICE = 4;
inline constexpr std::int32_t VAL_DOUBLE = 7;
inline constexpr std::int32_t VAL_SWITCH = 9;
inline constexpr std::int32_t VAL_PIN_TYPE = 10;
inline constexpr std::int32_t VAL_PITCH = 14;

// p1 of CB_UPDATE_PROPERTY, sent with every editable state.
inline constexpr std::int32_t UPDATE_ENABLED_STATE = 2;

inline constexpr std::size_t PROPERTY_TEXT_SIZE = 280;

struct PropertyRecord {
  char name[PROPERTY_TEXT_SIZE];  // display name, NUL-terminated
  std::uint8_t enabled;           // 1 = editable now
  std::uint8_t alignment[3];      // zero
  std::int32_t valueType;         // VAL_*
  std::int32_t valueSize;         // bytes of the value at getProperty and setProperty
  std::int32_t id;                // PROP_*
  const void* descriptor;         // one of the records of host/property_descriptors.h, or null
};

static_assert(offsetof(PropertyRecord, name) == 0);
static_assert(offsetof(PropertyRecord, enabled) == 280);
static_assert(offsetof(PropertyRecord, alignment) == 281);
static_assert(offsetof(PropertyRecord, valueType) == 284);
static_assert(offsetof(PropertyRecord, valueSize) == 288);
static_assert(offsetof(PropertyRecord, id) == 292);
static_assert(offsetof(PropertyRecord, descriptor) == 296);
#if ZK_WIN32_ABI
static_assert(sizeof(PropertyRecord) == 300);
#endif
