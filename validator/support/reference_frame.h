// What one process call must do to the sample area and the sample counter, by the frame's rules,
// computed in the test from the settings, the pin and the state before the call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace validator {

// The settings that the signal of a call is computed from, as getProperty reports them.
struct SignalSettings {
  std::int32_t source;
  std::int32_t fmEnabled;
  double frequency;
  double amplitude;
  double modFrequency;
  double modIndex;
};

// Everything a call depends on besides the pin.
struct ProcessInputs {
  std::int32_t sampleRate;
  std::int32_t mute;
  SignalSettings signal;
  std::uint32_t counter;  // the sample counter, as its 32 bits
  std::uint32_t noise;    // the calling thread's generator state
};

// The type of a pin's elements, as its format flags select it.
enum class PinElementType { f64, f32, i32, i16 };

std::size_t elementSize(PinElementType type);

// One element as the call leaves it: where, of which type, and the value it was converted from.
struct WrittenElement {
  std::size_t offset;
  PinElementType type;
  double value;
};

struct ExpectedCall {
  std::vector<std::uint8_t> bytes;        // the area and what follows it, after the call
  std::vector<WrittenElement> survivors;  // written elements that no later branch overwrote
  std::vector<std::size_t> nanSignBytes;  // bytes holding the sign of a NaN element
  std::uint32_t counter;
  std::uint32_t noise;
};

// Bytes from the start of the area that a call may touch for this pin: the largest extent of a
// branch or of the mute clear.
std::size_t announcedBytes(std::int32_t flags, std::int32_t sampleCount);

// The call's effect on `before` (the area as marked, with whatever follows it).
ExpectedCall expectProcess(const ProcessInputs& state, std::int32_t flags, std::int32_t sampleCount,
                           std::vector<std::uint8_t> before);

// Empty when the observed bytes are the expected ones; an element expected to be a floating NaN
// matches any NaN of its type, and the sign of a NaN is open also where a later branch overwrote
// the rest of it. Otherwise the first difference, described.
std::string compareArea(const ExpectedCall& expected, const std::vector<std::uint8_t>& observed);

}  // namespace validator
