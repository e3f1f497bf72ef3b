// Reading and writing the host's records at byte offsets, as the host sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/abi.h"
#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "host/property_record.h"

using Bytes = std::vector<std::uint8_t>;

// Sizes and offsets that depend on the width of a pointer. The 32-bit values are the host's;
// natively the module's own layout stands in.
#if ZK_WIN32_ABI
inline constexpr std::size_t PROPERTY_RECORD_BYTES = 300;
inline constexpr std::size_t CHOICE_HEADER_BYTES = 16;
inline constexpr std::size_t CHOICE_ENTRIES_OFFSET = 12;
inline constexpr std::size_t CHOICE_ENTRY_BYTES = 288;
inline constexpr std::size_t PIN_RECORD_BYTES = 60;
#else
inline constexpr std::size_t PROPERTY_RECORD_BYTES = sizeof(PropertyRecord);
inline constexpr std::size_t CHOICE_HEADER_BYTES = sizeof(ChoiceDescriptor);
inline constexpr std::size_t CHOICE_ENTRIES_OFFSET = offsetof(ChoiceDescriptor, entries);
inline constexpr std::size_t CHOICE_ENTRY_BYTES = sizeof(ChoiceEntry);
inline constexpr std::size_t PIN_RECORD_BYTES = sizeof(PinRecord);
#endif
// Offsets that hold in both builds.
inline constexpr std::size_t RECORD_ENABLED = 280;
inline constexpr std::size_t RECORD_VALUE_TYPE = 284;
inline constexpr std::size_t RECORD_VALUE_SIZE = 288;
inline constexpr std::size_t RECORD_ID = 292;
inline constexpr std::size_t RECORD_DESCRIPTOR = 296;
inline constexpr std::size_t ENTRY_VALUE = 280;
inline constexpr std::size_t TEXT_BYTES = 280;

inline std::int32_t int32At(const Bytes& bytes, std::size_t offset) {
  std::int32_t value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

inline const void* pointerAt(const Bytes& bytes, std::size_t offset) {
  const void* value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

inline Bytes copyBytes(const void* address, std::size_t size) {
  const auto* first = static_cast<const std::uint8_t*>(address);
  return Bytes(first, first + size);
}

inline void putInt32(Bytes& bytes, std::size_t offset, std::int32_t value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline void putUint64(Bytes& bytes, std::size_t offset, std::uint64_t value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

inline void putText(Bytes& bytes, std::size_t offset, const std::string& text) {
  std::memcpy(bytes.data() + offset, text.c_str(), text.size() + 1);
}

inline void putPointer(Bytes& bytes, std::size_t offset, const void* value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The record with the pointer at offset replaced by zeros, for comparing contents whose addresses
// may differ.
inline Bytes withoutPointerAt(Bytes bytes, std::size_t offset) {
  std::memset(bytes.data() + offset, 0, sizeof(void*));
  return bytes;
}
