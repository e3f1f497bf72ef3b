// The record that ZKQAVSDefProps fills for the host before any instance exists. Its words 2 to 4
// and the code 75 mean something to the host alone (host/unknown_meanings.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"

struct DefaultProps {
  std::int32_t inputPinCount;   // written: 0
  std::int32_t outputPinCount;  // written: 1
  std::int32_t callerWord;      // never written
  std::int32_t word3;           // written: 7
  std::int32_t word4;           // written: 1
};

inline constexpr std::int32_t DEFAULT_PROPS_CODE = 75;  // written through the second argument
inline constexpr std::int32_t DEFAULT_PROPS_WORD3 = 7;
inline constexpr std::int32_t DEFAULT_PROPS_WORD4 = 1;

// Length of every display-name field the host hands over.
inline constexpr std::size_t DISPLAY_NAME_FIELD_SIZE = 12;

#if ZK_WIN32_ABI
static_assert(sizeof(DefaultProps) == 20);
static_assert(offsetof(DefaultProps, outputPinCount) == 4);
static_assert(offsetof(DefaultProps, callerWord) == 8);
static_assert(offsetof(DefaultProps, word3) == 12);
static_assert(offsetof(DefaultProps, word4) == 16);
#endif
