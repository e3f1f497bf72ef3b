// The module's own declarations of the host interface (host/, the pitch constants, the defaults of
// a new instance) against the tests' independent description of it (tests/interface/): the two
// copies are checked here, at compile time, so that a test built on the description checks the
// module against the interface and not against a drifted copy.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "host/callback.h"
#include "host/default_props.h"
#include "host/pin_info.h"
#include "host/pin_record.h"
#include "host/property_descriptors.h"
#include "host/property_ids.h"
#include "host/property_record.h"
#include "host/zk_effect.h"
#include "module/display_name.h"
#include "module/instance_defaults.h"
#include "params/pitch_constants.h"
#include "params/property_values.h"
#include "tests/interface/interface.h"

namespace {

// Callback codes and the arguments of the construction's questions.
static_assert(CB_CODE_2 == iface::CB_CODE_2 && CB_CODE_3 == iface::CB_CODE_3);
// A number changed in only one of the two copies stops the build at the line that names it;
// nothing here runs.
static_assert(CB_SET_PIN_TYPE == iface::CB_SET_PIN_TYPE);
static_assert(CB_GET_PIN_TYPE == iface::CB_GET_PIN_TYPE);
static_assert(CB_GET_STREAM_INFO == iface::CB_GET_STREAM_INFO);
static_assert(CB_GET_SAMPLE_WIDTH == iface::CB_GET_SAMPLE_WIDTH);
static_assert(CB_ADD_PROPERTY == iface::CB_ADD_PROPERTY);
static_assert(CB_PROPERTY_CHANGED == iface::CB_PROPERTY_CHANGED);
static_assert(CB_UPDATE_PROPERTY == iface::CB_UPDATE_PROPERTY);
static_assert(CB_CODE_129 == iface::CB_CODE_129 && CB_CODE_130 == iface::CB_CODE_130);
static_assert(STREAM_INFO_BUFFER_LENGTH == iface::STREAM_INFO_BUFFER_LENGTH);
static_assert(STREAM_INFO_SAMPLE_RATE == iface::STREAM_INFO_SAMPLE_RATE);
static_assert(STREAM_INFO_OUTPUT == iface::STREAM_INFO_OUTPUT);
static_assert(SAMPLE_WIDTH_OUTPUT == iface::SAMPLE_WIDTH_OUTPUT);
static_assert(SAMPLE_WIDTH_32_BIT == iface::SAMPLE_WIDTH_32_BIT);
static_assert(UPDATE_ENABLED_STATE == iface::UPDATE_ENABLED_STATE);

// Property ids, source values, value types and descriptor kinds.
static_assert(PROP_PIN_TYPE == iface::PROP_PIN_TYPE && PROP_MUTE == iface::PROP_MUTE);
static_assert(PROP_FREQUENCY == iface::PROP_FREQUENCY && PROP_PITCH == iface::PROP_PITCH);
static_assert(PROP_AMPLITUDE == iface::PROP_AMPLITUDE && PROP_SOURCE == iface::PROP_SOURCE);
static_assert(PROP_FM_ENABLE == iface::PROP_FM_ENABLE);
static_assert(PROP_MOD_FREQUENCY == iface::PROP_MOD_FREQUENCY);
static_assert(PROP_MOD_INDEX == iface::PROP_MOD_INDEX);
static_assert(SRC_SINE == iface::SRC_SINE && SRC_SAW == iface::SRC_SAW);
static_assert(SRC_TRIANGLE == iface::SRC_TRIANGLE && SRC_SQUARE == iface::SRC_SQUARE);
// The count is compared besides the five values: if one copy gains a sixth source and raises its
// count, the named values still agree and only this line fails.
static_assert(SRC_NOISE == iface::SRC_NOISE && SOURCE_COUNT == iface::SOURCE_COUNT);
static_assert(VAL_CHOICE == iface::VAL_CHOICE && VAL_DOUBLE == iface::VAL_DOUBLE);
static_assert(VAL_SWITCH == iface::VAL_SWITCH && VAL_PIN_TYPE == iface::VAL_PIN_TYPE);
static_assert(VAL_PITCH == iface::VAL_PITCH);
static_assert(DESC_RANGE == iface::DESC_RANGE && DESC_CHOICE == iface::DESC_CHOICE);
static_assert(DESC_SWITCH == iface::DESC_SWITCH && DESC_PITCH == iface::DESC_PITCH);

// Pin flags and sides.
static_assert(PIN_STREAM == iface::PIN_STREAM && PIN_F64_BLOCK == iface::PIN_F64_BLOCK);
static_assert(PIN_I32 == iface::PIN_I32 && PIN_I16 == iface::PIN_I16);
static_assert(PIN_F32 == iface::PIN_F32 && PIN_F64 == iface::PIN_F64);
static_assert(PIN_VALUE == iface::PIN_VALUE);
static_assert(SIDE_INPUT == iface::SIDE_INPUT && SIDE_OUTPUT == iface::SIDE_OUTPUT);

// Records: the offsets every build shares, and in the 32-bit build the sizes.
static_assert(PROPERTY_TEXT_SIZE == iface::PROPERTY_TEXT_SIZE);
// An offset depends on everything in front of the field, so a member inserted, removed or resized
// earlier in the record fails here even when the field itself is untouched.
static_assert(offsetof(PropertyRecord, enabled) == iface::RECORD_ENABLED_OFFSET);
static_assert(offsetof(PropertyRecord, valueType) == iface::RECORD_VALUE_TYPE_OFFSET);
static_assert(offsetof(PropertyRecord, valueSize) == iface::RECORD_VALUE_SIZE_OFFSET);
static_assert(offsetof(PropertyRecord, id) == iface::RECORD_ID_OFFSET);
static_assert(offsetof(PropertyRecord, descriptor) == iface::RECORD_DESCRIPTOR_OFFSET);
// The offsets above say nothing about what follows the last field they name; the size also catches
// a member added at the end.
static_assert(sizeof(PropertyRecord) == iface::RECORD_SIZE);
// Measured against the description's own struct instead of fixed numbers, so both sides follow the
// layout rules of whichever build compiles them. The fixed numbers join in under IFACE_WIN32
// below.
static_assert(offsetof(PinRecord, data) == offsetof(iface::PinRecord, data));
static_assert(offsetof(PinRecord, formatFlags) == offsetof(iface::PinRecord, formatFlags));
static_assert(offsetof(PinRecord, sampleCount) == offsetof(iface::PinRecord, sampleCount));
static_assert(sizeof(PinRecord) == sizeof(iface::PinRecord));
// Only offsets are compared in every build; the size of PinInfo is checked in the 32-bit build
// alone.
static_assert(offsetof(PinInfo, formatFlags) == iface::PIN_INFO_FLAGS);
static_assert(offsetof(PinInfo, inputSide) == iface::PIN_INFO_INPUT_SIDE);
static_assert(offsetof(PinInfo, sampleCount) == iface::PIN_INFO_COUNT);
static_assert(offsetof(PinInfo, blockLength) == iface::PIN_INFO_BLOCK_LENGTH);
static_assert(sizeof(RangeDescriptor) == iface::RANGE_DESCRIPTOR_SIZE);
static_assert(sizeof(SwitchDescriptor) == iface::SWITCH_DESCRIPTOR_SIZE);
static_assert(sizeof(PitchDescriptor) == iface::PITCH_DESCRIPTOR_SIZE);
// In an array of entries the size is also the step from one to the next, so a wrong size would
// misplace each entry after the first, even with the value's offset right.
static_assert(sizeof(ChoiceEntry) == iface::CHOICE_ENTRY_SIZE);
static_assert(offsetof(ChoiceEntry, value) == iface::CHOICE_ENTRY_VALUE_OFFSET);
// As with PinRecord, the size is taken from a struct of the description, and its fixed number is
// left to the 32-bit block.
static_assert(sizeof(ChoiceDescriptor) == sizeof(iface::ChoiceHeader));
static_assert(offsetof(ChoiceDescriptor, entries) == iface::CHOICE_ENTRIES_OFFSET);
#if IFACE_WIN32
// From here on the layouts are held to fixed numbers. The comparisons above could still pass if
// both copies changed in the same way; these could not unless the number changed too.
static_assert(sizeof(PropertyRecord) == iface::WIN32_RECORD_SIZE);
static_assert(sizeof(PinRecord) == iface::PIN_RECORD_SIZE);
static_assert(offsetof(PinRecord, formatFlags) == iface::PIN_RECORD_FLAGS);
static_assert(offsetof(PinRecord, sampleCount) == iface::PIN_RECORD_COUNT);
static_assert(sizeof(PinInfo) == iface::PIN_INFO_WRITTEN_END);
static_assert(sizeof(ChoiceDescriptor) == iface::CHOICE_DESCRIPTOR_SIZE);
#endif

// Each slot's shape: the parameters of ZKEffect's operation in that slot, each one stack word on
// the real host, and there its calling convention, which is part of the operation's type.
struct Shape {
  // Meaningful only in the 32-bit build; natively the one remaining overload of shape reports
  // stdcall for each operation.
  iface::Convention convention;
  std::uint32_t words;
};
// Deduces the parameter list from a pointer to member, so a Shape follows the declaration in
// ZKEffect with no list kept by hand. The return type is deduced only to let the pointer match and
// is not part of the Shape. A const operation would match neither overload.
template <typename Result, typename Class, typename... Arguments>
constexpr Shape shape(Result (IFACE_STDCALL Class::*)(Arguments...)) {
  // sizeof... counts parameters, not bytes. An operation with seven parameters, such as hook15,
  // gives 7, which equals its stack words only while each parameter fits in one word; a double
  // passed by value would take two on the 32-bit host but count as one.
  return {iface::Convention::stdcall, sizeof...(Arguments)};
}
#if IFACE_WIN32
// GCC takes the thiscall of the parameter's type for one of this function's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
template <typename Result, typename Class, typename... Arguments>
constexpr Shape shape(Result (IFACE_THISCALL Class::*)(Arguments...)) {
  // In the 32-bit build the convention belongs to the pointer's type, so overload resolution alone
  // tells the two kinds of operation apart. With a single native convention this template would
  // define the first one again, hence the #if around it.
  return {iface::Convention::thiscall, sizeof...(Arguments)};
}
#pragma GCC diagnostic pop
#endif
// Natively every slot has the platform's one convention; the words still agree.
constexpr bool described(Shape s, iface::Slot slot) {
  // The slot is the index into SLOTS. The convention counts only when IFACE_WIN32 is nonzero,
  // since a native Shape says stdcall even for a thiscall slot. IFACE_WIN32 is used here as a
  // value, so it must be defined, as 0, in native builds too.
  return s.words == iface::SLOTS[slot].argumentWords &&
         (!IFACE_WIN32 || s.convention == iface::SLOTS[slot].convention);
}
// Each operation is paired with its slot by name, and its parameter count and convention are
// compared. The name must stay unique in ZKEffect: with a second overload the compiler could not
// tell which function is meant.
static_assert(described(shape(&ZKEffect::destroy), iface::SLOT_DESTROY));
static_assert(described(shape(&ZKEffect::getName), iface::SLOT_GET_NAME));
static_assert(described(shape(&ZKEffect::reset), iface::SLOT_RESET));
static_assert(described(shape(&ZKEffect::process), iface::SLOT_PROCESS));
static_assert(described(shape(&ZKEffect::hook4), iface::SLOT_HOOK_4));
static_assert(described(shape(&ZKEffect::getPinName), iface::SLOT_GET_PIN_NAME));
static_assert(described(shape(&ZKEffect::sendCode129), iface::SLOT_SEND_CODE_129));
static_assert(described(shape(&ZKEffect::sendCode130), iface::SLOT_SEND_CODE_130));
static_assert(described(shape(&ZKEffect::forwardCode2), iface::SLOT_FORWARD_CODE_2));
static_assert(described(shape(&ZKEffect::forwardCode3), iface::SLOT_FORWARD_CODE_3));
static_assert(described(shape(&ZKEffect::setProperty), iface::SLOT_SET_PROPERTY));
static_assert(described(shape(&ZKEffect::getProperty), iface::SLOT_GET_PROPERTY));
static_assert(described(shape(&ZKEffect::getPinInfo), iface::SLOT_GET_PIN_INFO));
static_assert(described(shape(&ZKEffect::hook13), iface::SLOT_HOOK_13));
static_assert(described(shape(&ZKEffect::hook14), iface::SLOT_HOOK_14));
static_assert(described(shape(&ZKEffect::hook15), iface::SLOT_HOOK_15));
static_assert(described(shape(&ZKEffect::hook16), iface::SLOT_HOOK_16));
static_assert(described(shape(&ZKEffect::hook17), iface::SLOT_HOOK_17));
static_assert(described(shape(&ZKEffect::hook18), iface::SLOT_HOOK_18));
static_assert(described(shape(&ZKEffect::setSampleRate), iface::SLOT_SET_SAMPLE_RATE));
static_assert(described(shape(&ZKEffect::setBufferLength), iface::SLOT_SET_BUFFER_LENGTH));
static_assert(described(shape(&ZKEffect::hook21), iface::SLOT_HOOK_21));
static_assert(described(shape(&ZKEffect::requestPinType), iface::SLOT_REQUEST_PIN_TYPE));
// The longest list: eleven parameters, so the row of this slot must say 11 words.
static_assert(described(shape(&ZKEffect::hook23), iface::SLOT_HOOK_23));
static_assert(described(shape(&ZKEffect::stepProperty), iface::SLOT_STEP_PROPERTY));
static_assert(described(shape(&ZKEffect::declareProperties), iface::SLOT_DECLARE_PROPERTIES));

// The pitch constants and bounds, to the bit.
static_assert(FREQUENCY_MIN == iface::FREQUENCY_MIN && FREQUENCY_MAX == iface::FREQUENCY_MAX);
static_assert(OCTAVE_MIN == iface::OCTAVE_MIN && OCTAVE_MAX == iface::OCTAVE_MAX);
static_assert(SEMITONE_MIN == iface::SEMITONE_MIN && SEMITONE_MAX == iface::SEMITONE_MAX);
static_assert(CENTS_MIN == iface::CENTS_MIN && CENTS_MAX == iface::CENTS_MAX);
static_assert(REFERENCE_FREQUENCY == iface::REFERENCE_FREQUENCY);
static_assert(REFERENCE_OCTAVE == iface::REFERENCE_OCTAVE);
static_assert(REFERENCE_SEMITONE == iface::REFERENCE_SEMITONE);
// Compared with ==, without a tolerance: a ratio rounded differently in the last bit, or written
// with fewer digits, fails.
static_assert(SEMITONE_RATIO == iface::SEMITONE_RATIO && CENT_RATIO == iface::CENT_RATIO);
static_assert(SEMITONE_LOG_STEP == iface::SEMITONE_LOG_STEP && LN_2 == iface::LN_2);

// A new instance's defaults; the cents a negative zero in both.
static_assert(INITIAL_FREQUENCY == iface::DEFAULT_FREQUENCY);
static_assert(INITIAL_MOD_FREQUENCY == iface::DEFAULT_MOD_FREQUENCY);
static_assert(INITIAL_MOD_INDEX == iface::DEFAULT_MOD_INDEX);
static_assert(INITIAL_OCTAVE == iface::DEFAULT_OCTAVE);
static_assert(INITIAL_SEMITONE == iface::DEFAULT_SEMITONE);
// Passes for 0.0 against -0.0 as well, because the two compare equal; the sign is left to the next
// assertion.
static_assert(INITIAL_CENTS == iface::DEFAULT_CENTS);
// The bit patterns do differ: 0.0 is all zeros, -0.0 has the top bit set. Dropping the sign in one
// copy therefore fails here.
static_assert(std::bit_cast<std::uint64_t>(INITIAL_CENTS) ==
              std::bit_cast<std::uint64_t>(iface::DEFAULT_CENTS));
// A value-initialized PropertyValues shows the defaults its members start with. This needs the
// struct to stay usable in constant expressions.
static_assert(PropertyValues{}.mute == iface::DEFAULT_MUTE);
static_assert(PropertyValues{}.fmEnabled == iface::DEFAULT_FM_ENABLED);
static_assert(PropertyValues{}.source == iface::DEFAULT_SOURCE);
static_assert(FULL_SCALE_32_BIT == iface::FULL_SCALE_32_BIT);
static_assert(FULL_SCALE_16_BIT == iface::FULL_SCALE_16_BIT);
static_assert(INITIAL_AMPLITUDE_SHARE == iface::DEFAULT_AMPLITUDE_SHARE);

// The names and the defaults export.
constexpr bool sameText(const char* a, const char* b) {
  // Stops at the first difference or at the end of a, and the last comparison settles both cases:
  // "ab" against "abc" stops at '\0' and 'c' and gives false, while equal texts stop with both at
  // '\0'. Comparing the pointers would not compare the text, and strcmp is not constexpr.
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}
static_assert(sameText(DISPLAY_NAME, iface::DISPLAY_NAME));
static_assert(DISPLAY_NAME_FIELD_SIZE == iface::DISPLAY_NAME_FIELD_SIZE);
static_assert(DEFAULT_PROPS_CODE == iface::DEFAULT_PROPS_CODE);
// Indices count from 0, so these are the last two of the five words. The pin counts and the word
// left to the caller are checked at run time in default_props_test.cpp.
static_assert(DEFAULT_PROPS_WORD3 == iface::DEFAULT_PROPS_WORDS[3]);
static_assert(DEFAULT_PROPS_WORD4 == iface::DEFAULT_PROPS_WORDS[4]);

}  // namespace
