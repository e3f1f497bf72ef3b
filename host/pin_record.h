// The host's description of a pin, and the sides that pins live on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"

// Format flags of PinRecord::formatFlags.
inline constexpr std::int32_t PIN_STREAM = 0x1;
inline constexpr std::int32_t PIN_F64_BLOCK = 0x2;
inline constexpr std::int32_t PIN_I32 = 0x4;
inline constexpr std::int32_t PIN_I16 = 0x8;
inline constexpr std::int32_t PIN_F32 = 0x20;
inline constexpr std::int32_t PIN_F64 = 0x40;
inline constexpr std::int32_t PIN_VALUE = 0x100;

// The `side` argument of the pin operations.
inline constexpr std::int32_t SIDE_INPUT = 0;
inline constexpr std::int32_t SIDE_OUTPUT = 1;

// A pin as the host describes it; the module reads data, formatFlags and sampleCount, and writes
// only the sample area behind data. The other bytes are the host's (host/unknown_meanings.h).
struct PinRecord {
  void* data;                 // the pin's sample area, or null
  std::int32_t formatFlags;   // PIN_* bits
  std::int32_t hostWord;      // not read
  std::int32_t sampleCount;   // elements in a block
  std::uint8_t hostRest[44];  // not read
};

#if ZK_WIN32_ABI
static_assert(sizeof(PinRecord) == 60);
static_assert(offsetof(PinRecord, data) == 0);
static_assert(offsetof(PinRecord, formatFlags) == 4);
static_assert(offsetof(PinRecord, hostWord) == 8);
static_assert(offsetof(PinRecord, sampleCount) == 12);
static_assert(offsetof(PinRecord, hostRest) == 16);
#endif
