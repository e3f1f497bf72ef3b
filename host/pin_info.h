// The host's description of the pins of one side, which getPinInfo fills in part.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"

// The fields the module writes, at the host's offsets. The host's record goes on past blockLength;
// the module writes neither those bytes nor hostWord and hostBytes (host/unknown_meanings.h).
struct PinInfo {
  std::int32_t hostWord;      // not written
  std::int32_t formatFlags;   // PIN_* bits
  std::uint8_t inputSide;     // 1 for the input side, 0 for the output side
  std::uint8_t hostBytes[3];  // not written
  std::int32_t sampleCount;   // elements in a block
  std::int32_t blockLength;   // elements in a block
};

#if ZK_WIN32_ABI
static_assert(sizeof(PinInfo) == 20);
static_assert(offsetof(PinInfo, hostWord) == 0);
static_assert(offsetof(PinInfo, formatFlags) == 4);
static_assert(offsetof(PinInfo, inputSide) == 8);
static_assert(offsetof(PinInfo, hostBytes) == 9);
static_assert(offsetof(PinInfo, sampleCount) == 12);
static_assert(offsetof(PinInfo, blockLength) == 16);
#endif
