// The host callback as a host answers it: its signature and codes, and the arguments of the
// questions an instance asks at construction.
#pragma once

#include <cstdint>

#include "tests/interface/conventions.h"

class ZKEffect;

namespace iface {

// (instance, code, p1, p2); p2 carries a pointer for some codes, so it has a pointer's width.
using HostCallback = std::int32_t(IFACE_STDCALL*)(ZKEffect* instance, std::int32_t code,
                                                  std::int32_t p1, std::intptr_t p2);

inline constexpr std::int32_t CB_CODE_2 = 2;  // slot 8's default body
inline constexpr std::int32_t CB_CODE_3 = 3;  // slot 9's default body
inline constexpr std::int32_t CB_SET_PIN_TYPE = 7;
inline constexpr std::int32_t CB_GET_PIN_TYPE = 9;
inline constexpr std::int32_t CB_GET_STREAM_INFO = 11;
inline constexpr std::int32_t CB_GET_SAMPLE_WIDTH = 17;
inline constexpr std::int32_t CB_ADD_PROPERTY = 27;
inline constexpr std::int32_t CB_PROPERTY_CHANGED = 29;
inline constexpr std::int32_t CB_UPDATE_PROPERTY = 30;
inline constexpr std::int32_t CB_CODE_129 = 129;  // slot 6, and slot 8 of the module
inline constexpr std::int32_t CB_CODE_130 = 130;  // slot 7, and slot 9 of the module

// p1 and p2 of the construction's questions.
inline constexpr std::int32_t STREAM_INFO_BUFFER_LENGTH = 0;
inline constexpr std::int32_t STREAM_INFO_SAMPLE_RATE = 1;
inline constexpr std::int32_t STREAM_INFO_OUTPUT = 1;
inline constexpr std::int32_t SAMPLE_WIDTH_OUTPUT = 1;
// The sample-width answer that selects the 32-bit full scale.
inline constexpr std::int32_t SAMPLE_WIDTH_32_BIT = 2;
// p1 of CB_UPDATE_PROPERTY.
inline constexpr std::int32_t UPDATE_ENABLED_STATE = 2;

}  // namespace iface
