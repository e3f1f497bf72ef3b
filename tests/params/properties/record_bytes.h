// Reading and writing the host's records at byte offsets, as the host sees them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/interface/interface.h"

using Bytes = std::vector<std::uint8_t>;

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
