// The module's binary interface as a host knows it: slot numbers, callback codes, property ids,
// pin flags and the records a host hands over. Written out here rather than taken from the
// module's own headers, so that the validator checks the module against the interface itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"

// The host's name for the interface an instance implements; the validator sees only pointers
// to it.
class ZKEffect;

namespace validator {

// Slots of the 26-entry interface table.
enum Slot : std::size_t {
  SLOT_DESTROY = 0,
  SLOT_RESET = 2,
  SLOT_PROCESS = 3,
  SLOT_SET_PROPERTY = 10,
  SLOT_GET_PROPERTY = 11,
  SLOT_SET_SAMPLE_RATE = 19,
  SLOT_SET_BUFFER_LENGTH = 20,
  SLOT_REQUEST_PIN_TYPE = 22,
  SLOT_STEP_PROPERTY = 24,
  SLOT_DECLARE_PROPERTIES = 25,
};

// Callback codes.
inline constexpr std::int32_t CODE_SET_PIN_TYPE = 7;
inline constexpr std::int32_t CODE_GET_PIN_TYPE = 9;
inline constexpr std::int32_t CODE_GET_STREAM_INFO = 11;
inline constexpr std::int32_t CODE_GET_SAMPLE_WIDTH = 17;
inline constexpr std::int32_t CODE_ADD_PROPERTY = 27;
inline constexpr std::int32_t CODE_PROPERTY_CHANGED = 29;
inline constexpr std::int32_t CODE_UPDATE_PROPERTY = 30;

// Property ids.
enum PropertyId : std::int32_t {
  ID_PIN_TYPE = 0,
  ID_MUTE = 1,
  ID_FREQUENCY = 2,
  ID_PITCH = 3,
  ID_AMPLITUDE = 4,
  ID_SOURCE = 5,
  ID_FM_ENABLE = 6,
  ID_MOD_FREQUENCY = 7,
  ID_MOD_INDEX = 8,
};
inline constexpr std::int32_t PROPERTY_COUNT = 9;

// Source values.
enum SourceValue : std::int32_t { SINE = 0, SAW = 1, TRIANGLE = 2, SQUARE = 3, NOISE = 4 };

// Pin format flags.
inline constexpr std::int32_t FLAG_STREAM = 0x1;
inline constexpr std::int32_t FLAG_F64_BLOCK = 0x2;
inline constexpr std::int32_t FLAG_I32 = 0x4;
inline constexpr std::int32_t FLAG_I16 = 0x8;
inline constexpr std::int32_t FLAG_F32 = 0x20;
inline constexpr std::int32_t FLAG_F64 = 0x40;
inline constexpr std::int32_t FLAG_VALUE = 0x100;
inline constexpr std::int32_t KNOWN_FLAGS[] = {FLAG_STREAM, FLAG_F64_BLOCK, FLAG_I32,  FLAG_I16,
                                               FLAG_F32,    FLAG_F64,       FLAG_VALUE};

inline constexpr std::int32_t SIDE_IN = 0;
inline constexpr std::int32_t SIDE_OUT = 1;

// The host's pin record; pointers have the platform's width.
struct HostPinRecord {
  void* data;
  std::int32_t formatFlags;
  std::int32_t hostWord;
  std::int32_t sampleCount;
  std::uint8_t rest[44];
};

// The offsets of the property record that carries declarations and editable states.
inline constexpr std::size_t RECORD_ENABLED_OFFSET = 280;
inline constexpr std::size_t RECORD_ID_OFFSET = 292;
inline constexpr std::size_t RECORD_DESCRIPTOR_OFFSET = 296;
inline constexpr std::size_t RECORD_SIZE = RECORD_DESCRIPTOR_OFFSET + sizeof(void*);

#if ZK_WIN32_ABI
static_assert(sizeof(HostPinRecord) == 60);
static_assert(RECORD_SIZE == 300);
#endif

using Callback = std::int32_t(ZK_STDCALL*)(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                           std::intptr_t p2);

}  // namespace validator
