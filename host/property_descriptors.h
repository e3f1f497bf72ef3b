// The records that tell the host how a property is edited. Each begins with its kind and its size
// in bytes. The words, flags and bytes not named for what they hold mean something to the host
// alone (host/unknown_meanings.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/abi.h"
#include "host/property_record.h"

// Descriptor kinds.
inline constexpr std::int32_t DESC_RANGE = 1;
inline constexpr std::int32_t DESC_CHOICE = 2;
inline constexpr std::int32_t DESC_SWITCH = 4;
inline constexpr std::int32_t DESC_PITCH = 6;

// A numeric range, for the double-valued properties.
struct RangeDescriptor {
  std::int32_t kind;  // DESC_RANGE
  std::int32_t size;
  std::uint8_t rangeFlag;
  std::uint8_t alignment[3];  // zero
  std::int32_t rangeWord;
  double upperLimit;
  double lowerLimit;
};

// The two labels of a switch.
struct SwitchDescriptor {
  std::int32_t kind;  // DESC_SWITCH
  std::int32_t size;
  char onLabel[PROPERTY_TEXT_SIZE];
  char offLabel[PROPERTY_TEXT_SIZE];
  std::int32_t reserved;  // zero
};

// The octave, semitone and cents triple. pitchText starts at 16 and pitchWordB at 36: the gaps
// are part of the layout.
struct PitchDescriptor {
  std::int32_t kind;  // DESC_PITCH
  std::int32_t size;
  std::int32_t pitchWordA;
  std::uint8_t pitchFlag;
  std::uint8_t alignmentAfterFlag[3];  // zero
  char pitchText[16];
  std::uint8_t pitchByte;
  std::uint8_t alignmentAfterByte[3];  // zero
  std::int32_t pitchWordB;
};

// One labelled choice; the entries of a list lie one after another, 288 bytes apart as on the
// real host: with 4-byte pointers (the Win32 DLL, 32-bit ARM) four unused bytes follow the value's
// pointer.
struct ChoiceEntry {
  char label[PROPERTY_TEXT_SIZE];
  const std::int32_t* value;  // the value that picking this entry stands for
#if UINTPTR_MAX == 0xFFFFFFFFu
  std::uint8_t unused[4];
#endif
};

// The header of a list of choices.
struct ChoiceDescriptor {
  std::int32_t kind;  // DESC_CHOICE
  std::int32_t size;  // of the header alone
  std::int32_t count;
  const ChoiceEntry* entries;
};

static_assert(sizeof(RangeDescriptor) == 32);
static_assert(offsetof(RangeDescriptor, kind) == 0);
static_assert(offsetof(RangeDescriptor, size) == 4);
static_assert(offsetof(RangeDescriptor, rangeFlag) == 8);
static_assert(offsetof(RangeDescriptor, alignment) == 9);
static_assert(offsetof(RangeDescriptor, rangeWord) == 12);
static_assert(offsetof(RangeDescriptor, upperLimit) == 16);
static_assert(offsetof(RangeDescriptor, lowerLimit) == 24);

static_assert(sizeof(SwitchDescriptor) == 572);
static_assert(offsetof(SwitchDescriptor, kind) == 0);
static_assert(offsetof(SwitchDescriptor, size) == 4);
static_assert(offsetof(SwitchDescriptor, onLabel) == 8);
static_assert(offsetof(SwitchDescriptor, offLabel) == 288);
static_assert(offsetof(SwitchDescriptor, reserved) == 568);

static_assert(sizeof(PitchDescriptor) == 40);
static_assert(offsetof(PitchDescriptor, kind) == 0);
static_assert(offsetof(PitchDescriptor, size) == 4);
static_assert(offsetof(PitchDescriptor, pitchWordA) == 8);
static_assert(offsetof(PitchDescriptor, pitchFlag) == 12);
static_assert(offsetof(PitchDescriptor, alignmentAfterFlag) == 13);
static_assert(offsetof(PitchDescriptor, pitchText) == 16);
static_assert(offsetof(PitchDescriptor, pitchByte) == 32);
static_assert(offsetof(PitchDescriptor, alignmentAfterByte) == 33);
static_assert(offsetof(PitchDescriptor, pitchWordB) == 36);

static_assert(offsetof(ChoiceEntry, label) == 0);
static_assert(offsetof(ChoiceEntry, value) == 280);

static_assert(offsetof(ChoiceDescriptor, kind) == 0);
static_assert(offsetof(ChoiceDescriptor, size) == 4);
static_assert(offsetof(ChoiceDescriptor, count) == 8);
#if ZK_WIN32_ABI
static_assert(offsetof(ChoiceEntry, unused) == 284);
static_assert(sizeof(ChoiceEntry) == 288);
static_assert(offsetof(ChoiceDescriptor, entries) == 12);
static_assert(sizeof(ChoiceDescriptor) == 16);
#endif
