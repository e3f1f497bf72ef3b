// Pins as the host describes them: format flags, sides, and the records PinRecord and PinInfo.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/interface/conventions.h"

namespace iface {

inline constexpr std::int32_t PIN_STREAM = 0x1;
inline constexpr std::int32_t PIN_F64_BLOCK = 0x2;
inline constexpr std::int32_t PIN_I32 = 0x4;
inline constexpr std::int32_t PIN_I16 = 0x8;
inline constexpr std::int32_t PIN_F32 = 0x20;
inline constexpr std::int32_t PIN_F64 = 0x40;
inline constexpr std::int32_t PIN_VALUE = 0x100;
inline constexpr std::int32_t KNOWN_PIN_FLAGS[] = {PIN_STREAM, PIN_F64_BLOCK, PIN_I32,  PIN_I16,
                                                   PIN_F32,    PIN_F64,       PIN_VALUE};

inline constexpr std::int32_t SIDE_INPUT = 0;
inline constexpr std::int32_t SIDE_OUTPUT = 1;

// PinRecord: 60 bytes, of which the module reads data, formatFlags and sampleCount.
inline constexpr std::size_t PIN_RECORD_SIZE = 60;
inline constexpr std::size_t PIN_RECORD_DATA = 0;
inline constexpr std::size_t PIN_RECORD_FLAGS = 4;
inline constexpr std::size_t PIN_RECORD_COUNT = 12;

// The pin record with the platform's pointer width.
struct PinRecord {
  void* data;
  std::int32_t formatFlags;
  std::int32_t hostWord;
  std::int32_t sampleCount;
  std::uint8_t rest[44];
};
#if IFACE_WIN32
static_assert(sizeof(PinRecord) == PIN_RECORD_SIZE);
static_assert(offsetof(PinRecord, formatFlags) == PIN_RECORD_FLAGS);
static_assert(offsetof(PinRecord, sampleCount) == PIN_RECORD_COUNT);
#endif

// PinInfo, as far as getPinInfo writes it.
inline constexpr std::size_t PIN_INFO_FLAGS = 4;
inline constexpr std::size_t PIN_INFO_INPUT_SIDE = 8;  // one byte
inline constexpr std::size_t PIN_INFO_COUNT = 12;
inline constexpr std::size_t PIN_INFO_BLOCK_LENGTH = 16;
inline constexpr std::size_t PIN_INFO_WRITTEN_END = 20;
// The format getPinInfo reports.
inline constexpr std::int32_t PIN_INFO_FORMAT = PIN_F64_BLOCK;

}  // namespace iface
