// The 26 slots of the interface table: index, convention, and the argument words after the
// instance (which a stdcall slot removes from the stack with the instance itself).
#pragma once

#include <cstddef>
#include <cstdint>

namespace iface {

enum Slot : std::size_t {
  SLOT_DESTROY = 0,  // thiscall; flags (bit 0 frees the memory); returns the instance
  SLOT_GET_NAME = 1,
  SLOT_RESET = 2,
  SLOT_PROCESS = 3,
  SLOT_HOOK_4 = 4,
  SLOT_GET_PIN_NAME = 5,  // returns a one-byte boolean
  SLOT_SEND_CODE_129 = 6,
  SLOT_SEND_CODE_130 = 7,
  SLOT_FORWARD_CODE_2 = 8,
  SLOT_FORWARD_CODE_3 = 9,
  SLOT_SET_PROPERTY = 10,
  SLOT_GET_PROPERTY = 11,
  SLOT_GET_PIN_INFO = 12,
  SLOT_HOOK_13 = 13,
  SLOT_HOOK_14 = 14,
  SLOT_HOOK_15 = 15,
  SLOT_HOOK_16 = 16,
  SLOT_HOOK_17 = 17,
  SLOT_HOOK_18 = 18,
  SLOT_SET_SAMPLE_RATE = 19,
  SLOT_SET_BUFFER_LENGTH = 20,
  SLOT_HOOK_21 = 21,
  SLOT_REQUEST_PIN_TYPE = 22,
  SLOT_HOOK_23 = 23,
  SLOT_STEP_PROPERTY = 24,
  SLOT_DECLARE_PROPERTIES = 25,
};
inline constexpr std::size_t SLOT_COUNT = 26;

enum class Convention { thiscall, stdcall };
enum class Result { none, int32, boolean, instance };

struct SlotInfo {
  const char* name;
  Convention convention;
  std::uint32_t argumentWords;  // after the instance
  Result result;
};

// One row per slot, in slot order.
inline constexpr SlotInfo SLOTS[SLOT_COUNT] = {
    {"destructor", Convention::thiscall, 1, Result::instance},
    {"getName", Convention::stdcall, 1, Result::none},  // a 12-byte text field
    {"reset", Convention::stdcall, 0, Result::none},
    {"process", Convention::stdcall, 3, Result::int32},  // -, outputs, -
    {"hook4", Convention::stdcall, 0, Result::none},
    {"getPinName", Convention::stdcall, 3, Result::boolean},  // -, side, text buffer
    {"sendCode129", Convention::stdcall, 0, Result::int32},
    {"sendCode130", Convention::stdcall, 0, Result::int32},
    {"forwardCode2", Convention::stdcall, 2, Result::int32},
    {"forwardCode3", Convention::stdcall, 2, Result::int32},
    {"setProperty", Convention::stdcall, 3, Result::none},   // id, value, -
    {"getProperty", Convention::stdcall, 2, Result::int32},  // id, destination
    {"getPinInfo", Convention::stdcall, 3, Result::int32},   // -, side, PinInfo
    {"hook13", Convention::stdcall, 0, Result::int32},
    {"hook14", Convention::stdcall, 1, Result::int32},
    {"hook15", Convention::stdcall, 7, Result::int32},
    {"hook16", Convention::stdcall, 2, Result::int32},
    {"hook17", Convention::stdcall, 0, Result::none},
    {"hook18", Convention::stdcall, 0, Result::none},
    {"setSampleRate", Convention::stdcall, 2, Result::none},    // rate, side
    {"setBufferLength", Convention::stdcall, 2, Result::none},  // length, side
    {"hook21", Convention::stdcall, 3, Result::none},
    {"requestPinType", Convention::stdcall, 3, Result::int32},  // side, -, proposed PinRecord
    {"hook23", Convention::stdcall, 11, Result::int32},
    {"stepProperty", Convention::stdcall, 4, Result::int32},  // two selectors, id, double
    {"declareProperties", Convention::stdcall, 0, Result::none},
};

}  // namespace iface
