// The processing frame: one cycle of a waveform written into the output pin, as a function of the
// tone's settings, the pin's record and the frame's own state.
#pragma once

#include <cstdint>

#include "dsp/sources.h"
#include "host/pin_record.h"
#include "maths/sine/sine_block.h"

// The waveforms a frame writes.
enum class Waveform { sine, fmSine, sawtooth, triangle, square, noise };

struct FrameState;

// The frame compiled for one instruction set (dsp/frame_variants.h); every variant writes the
// same bytes.
using FrameWriter = void (*)(FrameState& state, Waveform waveform, const Tone& tone,
                             const PinRecord& pin);

// The variant for this processor: the widest it runs (or, in a test copy of the library built
// with one variant forced, that one, and nullptr where the processor lacks it).
FrameWriter chosenFrameWriter();

// What the frame keeps from one cycle to the next.
struct FrameState {
  // The time base n of the periodic waveforms, read as signed 32-bit; it wraps.
  std::int32_t sampleCounter = 0;
  // The sine's block function and the frame's variant for this processor, chosen once when the
  // state is made, never in process.
  SineBlock sineBlock = fastestSineBlock();
  FrameWriter writer = chosenFrameWriter();
};

// [audio thread] No allocation, no lock, no callback. Fills the pin's elements of every type its
// flags select. A periodic waveform writes zeros where the frequency is not below half the sample
// rate and moves the counter past the elements; noise draws from the calling thread's generator and
// leaves the counter alone.
void writeFrame(FrameState& state, Waveform waveform, const Tone& tone, const PinRecord& pin);

// [audio thread] Zeroes the elements the pin carries: a block of sampleCount, or the single element
// of a value pin, whose area holds no more.
void clearFrame(const PinRecord& pin);
