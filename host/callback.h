// The host callback: the one way an instance reaches the host.
#pragma once

#include <cstdint>

#include "host/abi.h"

class ZKEffect;

// Called as (instance, code, p1, p2). p2 carries a pointer for some codes, so it has the width of a
// pointer: 32 bits on the real host.
using HostCallback = std::int32_t(ZK_STDCALL*)(ZKEffect* instance, std::int32_t code,
                                               std::int32_t p1, std::intptr_t p2);

// Callback codes. Codes 2, 3, 129 and 130 mean something to the host alone
// (host/unknown_meanings.h).
inline constexpr std::int32_t CB_CODE_2 = 2;  // default body of slot 8
inline constexpr std::int32_t CB_CODE_3 = 3;  // default body of slot 9
inline constexpr std::int32_t CB_SET_PIN_TYPE = 7;
inline constexpr std::int32_t CB_GET_PIN_TYPE = 9;
inline constexpr std::int32_t CB_GET_STREAM_INFO = 11;
inline constexpr std::int32_t CB_GET_SAMPLE_WIDTH = 17;
inline constexpr std::int32_t CB_ADD_PROPERTY = 27;
inline constexpr std::int32_t CB_PROPERTY_CHANGED = 29;
inline constexpr std::int32_t CB_UPDATE_PROPERTY = 30;
inline constexpr std::int32_t CB_CODE_129 = 129;  // slot 6
inline constexpr std::int32_t CB_CODE_130 = 130;  // slot 7

// Arguments of CB_GET_STREAM_INFO and CB_GET_SAMPLE_WIDTH.
inline constexpr std::int32_t STREAM_INFO_BUFFER_LENGTH = 0;
inline constexpr std::int32_t STREAM_INFO_SAMPLE_RATE = 1;
inline constexpr std::int32_t STREAM_INFO_OUTPUT = 1;
inline constexpr std::int32_t SAMPLE_WIDTH_OUTPUT = 1;
// The sample-width answer that selects the 32-bit full scale.
inline constexpr std::int32_t SAMPLE_WIDTH_32_BIT = 2;
