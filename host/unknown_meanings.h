// The parts of the host's interface whose meaning to the host is unknown, listed once, with all
// that is known of each: what the module writes, sends, returns or leaves alone there. The
// declarations in the other headers of host/ refer here instead of guessing. Whatever stands in for
// the host receives these values as they are, and may answer the unknown codes with any value.
//
// Base part of the instance record (ZKEffect, host/zk_effect.h), offsets in the 32-bit build:
// - hostReserved, the twelve bytes at 8: never read or written.
// - baseFlag, the byte at 20: 0 at construction; not read.
// - hostContext at 24 and hostParam at 36: the second and third arguments of LoadEffect, stored
//   before the host is first called; not read by the module (the substitute host keeps its own
//   address in them, hostsim/host_context.h).
// - baseWordA at 28 and baseWordB at 32: 0 at construction; not read.
// - baseWordC at 40: 2 at construction; not read.
// Slot 0 carries all of them over into the ended instance.
//
// Slots of the table (host/zk_effect.h), with the argument words after the instance, which the
// callee removes from the stack whatever their types, and the default body, which PlugIn inherits:
// - hook4: 0 words, does nothing.
// - hook13: 0 words, returns 0.     - hook14: 1 word, returns 0.
// - hook15: 7 words, returns 1.     - hook16: 2 words, returns 1.
// - hook17, hook18: 0 words, do nothing.
// - hook21: 3 words, does nothing.  - hook23: 11 words, returns 0.
// The words that no slot reads are unknown as well: the first and third of process, the first of
// getPinName and getPinInfo, the second of requestPinType, the third of setProperty, the two of a
// PlugIn's slots 8 and 9, and stepProperty's selectors other than the pair 2 and 1.
//
// Callback codes (host/callback.h):
// - 2 and 3: sent by ZKEffect's slots 8 and 9 with their two words (a PlugIn never sends them);
//   the answer is the slot's result.
// - 129 and 130: sent by slots 6 and 7 with 0 and 0, and by a PlugIn's slots 8 and 9 through them;
//   the answer is the slot's result.
// - p1 of CB_ADD_PROPERTY (1 for every declaration but the last, 0 for the last) and p1 of
//   CB_UPDATE_PROPERTY (2, UPDATE_ENABLED_STATE, host/property_record.h).
//
// ZKQAVSDefProps (host/default_props.h): the 75 written through its second argument
// (DEFAULT_PROPS_CODE); DefaultProps words 3 and 4, written 7 and 1; word 2 (callerWord), never
// written.
//
// Pin records: PinRecord's word at 8 (hostWord) and bytes 16 to 59 (hostRest), never read
// (host/pin_record.h); PinInfo's word at 0, bytes 9 to 11 and whatever follows byte 20, never
// written, and what the host does with inputSide and blockLength (host/pin_info.h).
//
// Property records (host/property_record.h, host/property_descriptors.h): the value type codes
// (VAL_*) and descriptor kinds (DESC_*) as numbers; RangeDescriptor's rangeFlag (written 1) and
// rangeWord (0); PitchDescriptor's pitchWordA (0), pitchFlag (0), pitchText (16 zero bytes),
// pitchByte (2) and pitchWordB (20); SwitchDescriptor's reserved word (0); ChoiceEntry's four bytes
// at 284 in the 32-bit build, never written. How the host turns a picked choice entry or a switch
// position into the value it passes to setProperty is its own.
#pragma once
