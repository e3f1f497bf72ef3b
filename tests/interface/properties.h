// Properties as the host knows them: ids, source values, value types, descriptor kinds, and the
// 300-byte property record with its descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/interface/conventions.h"

namespace iface {

inline constexpr std::int32_t PROP_PIN_TYPE = 0;
inline constexpr std::int32_t PROP_MUTE = 1;
inline constexpr std::int32_t PROP_FREQUENCY = 2;
inline constexpr std::int32_t PROP_PITCH = 3;
inline constexpr std::int32_t PROP_AMPLITUDE = 4;
inline constexpr std::int32_t PROP_SOURCE = 5;
inline constexpr std::int32_t PROP_FM_ENABLE = 6;
inline constexpr std::int32_t PROP_MOD_FREQUENCY = 7;
inline constexpr std::int32_t PROP_MOD_INDEX = 8;
inline constexpr std::int32_t PROPERTY_COUNT = 9;

inline constexpr std::int32_t SRC_SINE = 0;
inline constexpr std::int32_t SRC_SAW = 1;
inline constexpr std::int32_t SRC_TRIANGLE = 2;
inline constexpr std::int32_t SRC_SQUARE = 3;
inline constexpr std::int32_t SRC_NOISE = 4;
inline constexpr std::int32_t SOURCE_COUNT = 5;

// Value type codes.
inline constexpr std::int32_t VAL_CHOICE = 4;
inline constexpr std::int32_t VAL_DOUBLE = 7;
inline constexpr std::int32_t VAL_SWITCH = 9;
inline constexpr std::int32_t VAL_PIN_TYPE = 10;
inline constexpr std::int32_t VAL_PITCH = 14;

// Descriptor kinds and sizes.
inline constexpr std::int32_t DESC_RANGE = 1;
inline constexpr std::int32_t DESC_CHOICE = 2;
inline constexpr std::int32_t DESC_SWITCH = 4;
inline constexpr std::int32_t DESC_PITCH = 6;
inline constexpr std::int32_t RANGE_DESCRIPTOR_SIZE = 32;
inline constexpr std::int32_t CHOICE_DESCRIPTOR_SIZE = 16;
inline constexpr std::int32_t SWITCH_DESCRIPTOR_SIZE = 572;
inline constexpr std::int32_t PITCH_DESCRIPTOR_SIZE = 40;
inline constexpr std::size_t CHOICE_ENTRY_SIZE = 288;  // the label, then the value's pointer
inline constexpr std::size_t CHOICE_ENTRY_VALUE_OFFSET = 280;

// The choice list's header with the platform's pointer width: 16 bytes, entries at 12, on the real
// host.
struct ChoiceHeader {
  std::int32_t kind;
  std::int32_t size;
  std::int32_t count;
  const void* entries;
};
inline constexpr std::size_t CHOICE_ENTRIES_OFFSET = offsetof(ChoiceHeader, entries);

// The property record: a 280-byte name, then enabled, valueType, valueSize, id and descriptor.
inline constexpr std::size_t PROPERTY_TEXT_SIZE = 280;
inline constexpr std::size_t RECORD_ENABLED_OFFSET = 280;
inline constexpr std::size_t RECORD_VALUE_TYPE_OFFSET = 284;
inline constexpr std::size_t RECORD_VALUE_SIZE_OFFSET = 288;
inline constexpr std::size_t RECORD_ID_OFFSET = 292;
inline constexpr std::size_t RECORD_DESCRIPTOR_OFFSET = 296;
// With the platform's pointer width: 300 bytes on the real host.
inline constexpr std::size_t RECORD_SIZE = RECORD_DESCRIPTOR_OFFSET + sizeof(void*);
inline constexpr std::size_t WIN32_RECORD_SIZE = 300;
#if IFACE_WIN32
static_assert(RECORD_SIZE == WIN32_RECORD_SIZE);
static_assert(sizeof(ChoiceHeader) == CHOICE_DESCRIPTOR_SIZE && CHOICE_ENTRIES_OFFSET == 12);
#endif

// Bytes of each property's value at getProperty and setProperty.
inline constexpr std::int32_t VALUE_SIZES[PROPERTY_COUNT] = {60, 4, 8, 24, 8, 4, 4, 8, 8};

}  // namespace iface
