// The frame's loops, written once and compiled for each instruction set by the translation unit
// of its variant (frame_sse2.cpp, frame_sse41.cpp, ...), which includes this header alone.
//
// Everything here has internal linkage, as have the sources' formulas and the conversions that it
// inlines, so that no function compiled for a wider set can stand in for the baseline's copy.
// Each element is computed with the operations of the scalar formulas, in their order; the
// compiler vectorizes the loops over a block only where the lanes give exactly those values
// (no contraction, no reassociation, no reciprocal: cmake/compile_options.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "dsp/conversion.h"
#include "dsp/detail/conversion_chunk.h"
#include "dsp/frame.h"
#include "dsp/noise.h"
#include "dsp/sample_formats.h"
#include "dsp/sources.h"
#include "dsp/thread_noise.h"
#include "maths/sine/sine_block.h"

namespace {

enum class Kind { block, value };

// One branch of a pass: the flags it needs, whether it writes a block or one value, and the type
// of its elements.
template <std::int32_t RequiredFlags, Kind BranchKind, typename BranchElement>
struct Branch {
  using Element = BranchElement;
  static constexpr Kind kind = BranchKind;
  static bool selected(std::int32_t flags) { return (flags & RequiredFlags) == RequiredFlags; }
};

// The branches of one element type's row: a block that a flag of its own names, if any.
template <std::size_t Row, typename Visitor>
void visitOwnBlockBranch(Visitor& visit) {
  constexpr const auto& format = std::get<Row>(SAMPLE_FORMATS);
  using Element = typename std::remove_cvref_t<decltype(format)>::Element;
  if constexpr (format.blockFlag != 0) {
    visit.template operator()<Branch<format.blockFlag, Kind::block, Element>>();
  }
}

// A block or a value of the row's type beside its carrier.
template <std::size_t Row, std::int32_t Carrier, Kind CarrierKind, typename Visitor>
void visitCarriedBranch(Visitor& visit) {
  constexpr const auto& format = std::get<Row>(SAMPLE_FORMATS);
  using Element = typename std::remove_cvref_t<decltype(format)>::Element;
  visit.template operator()<Branch<Carrier | format.typeFlag, CarrierKind, Element>>();
}

template <typename Visitor, std::size_t... Rows>
void visitBranches(Visitor& visit, std::index_sequence<Rows...>) {
  (visitOwnBlockBranch<Rows>(visit), ...);
  (visitCarriedBranch<Rows, PIN_STREAM, Kind::block>(visit), ...);
  (visitCarriedBranch<Rows, PIN_VALUE, Kind::value>(visit), ...);
}

// Visits the branches in their fixed order, from the rows of dsp/sample_formats.h: the blocks that
// a flag names alone (PIN_F64_BLOCK), then a stream of each type, then a value of each.
template <typename Visitor>
void forEachBranch(Visitor&& visit) {
  visitBranches(visit, std::make_index_sequence<SAMPLE_FORMAT_COUNT>{});
}

// The sample index n as a source takes it: the counter read as signed 32-bit, exactly.
double sampleIndex(std::uint32_t counter) {
  return static_cast<double>(static_cast<std::int32_t>(counter));
}

// Passes exactly when the frequency lies strictly below half the sample rate (never for NaN).
bool nyquistGatePasses(const Tone& tone) {
  return tone.sampleRate * 0.5 > tone.frequency;
}

// The sines fill a block SINE_CHUNK elements at a time: first the arguments, then one call of the
// block sine over them, each in the order of its formula; the products with A come with the
// conversion into the pin's type.
constexpr std::uint32_t SINE_CHUNK = 128;

// The periodic sources, each with its value-pin form (the plain sine alone evaluates differently).
struct PlainSineSource {
  Tone tone;
  SineBlock sineBlock;
  void fill(double* values, std::uint32_t counter, std::uint32_t count) const {
    for (std::uint32_t i = 0; i < count; ++i) {
      values[i] = plainSineArgument(tone, sampleIndex(counter + i));
    }
    sineBlock(values, values, count);
  }
  double value(double n) const { return plainSineValuePin(tone, n); }
};

struct FmSineSource {
  Tone tone;
  SineBlock sineBlock;
  void fill(double* values, std::uint32_t counter, std::uint32_t count) const {
    // t goes into values first, so that each element's division happens once.
    double modulation[SINE_CHUNK];
    for (std::uint32_t i = 0; i < count; ++i) {
      values[i] = sampleIndex(counter + i) / tone.sampleRate;
      modulation[i] = fmModulationArgument(tone, values[i]);
    }
    sineBlock(modulation, modulation, count);
    for (std::uint32_t i = 0; i < count; ++i) {
      values[i] = fmCarrierArgument(tone, values[i], modulation[i]);
    }
    sineBlock(values, values, count);
  }
  double value(double n) const { return fmSine(tone, n); }
};

template <double (*Formula)(const Tone&, double)>
struct PeriodicSource {
  Tone tone;
  double block(double n) const { return Formula(tone, n); }
  double value(double n) const { return Formula(tone, n); }
};

using SawtoothSource = PeriodicSource<sawtooth>;
using TriangleSource = PeriodicSource<triangle>;
using SquareSource = PeriodicSource<square>;

// The periodic sources fill integer elements PERIODIC_CHUNK values at a time, where the conversion
// takes several lanes at once (dsp/detail/conversion_chunk.h).
constexpr std::uint32_t PERIODIC_CHUNK = 128;

// Noise fills a block NOISE_CHUNK generator outputs at a time.
constexpr std::uint32_t NOISE_CHUNK = 256;

// The noise source draws from a local copy of the thread's generator, stored back by the caller.
// A value pin's element is a block of one.
struct NoiseSource {
  double amplitude;
  NoiseGenerator generator;
  void draw(std::int32_t* outputs, std::uint32_t count) { drawNoise(generator, outputs, count); }
  double value(double) {
    std::int32_t output = 0;
    drawNoise(generator, &output, 1);
    return noise(amplitude, output);
  }
};

template <typename Source>
concept FillsChunks = requires(const Source& s, double* values, std::uint32_t n) {
  s.fill(values, n, n);
};

template <typename Source>
concept DrawsChunks = requires(Source& s, std::int32_t* outputs, std::uint32_t n) {
  s.draw(outputs, n);
};

// Writes `length` elements from the source at the counter onward; returns the counter after them.
// A sine fills chunks of sines on the stack first, which the conversion multiplies by A; noise
// draws chunks of generator outputs there, which the conversion turns into levels. Any other loop
// works on a copy of the source, which the stores into the sample area cannot reach, so that
// its fields and state stay in registers; the copy's state goes back to the source after. Where
// the conversion into integers takes several lanes at once, every source's integer elements go
// through a chunk of values on the stack (dsp/detail/conversion_chunk.h).
template <typename Element, typename Source>
std::uint32_t writeBlock(Element* out, std::uint32_t length, Source& source,
                         std::uint32_t counter) {
  if constexpr (FillsChunks<Source>) {
    double values[SINE_CHUNK];
    for (std::uint32_t start = 0; start < length; start += SINE_CHUNK) {
      const std::uint32_t count = length - start < SINE_CHUNK ? length - start : SINE_CHUNK;
      source.fill(values, counter, count);
      const double amplitude = source.tone.amplitude;
      // Indexed from the chunk's start, as noise's below: out[start + i] would not vectorise.
      Element* const chunk = out + start;
      if constexpr (std::is_integral_v<Element> && CONVERTS_IN_LANES) {
        for (std::uint32_t i = 0; i < count; ++i) {
          values[i] = values[i] * amplitude;
        }
        convertChunk(chunk, values, count);
      } else {
        for (std::uint32_t i = 0; i < count; ++i) {
          chunk[i] = convertSample<Element>(values[i] * amplitude);
        }
      }
      counter += count;
    }
    return counter;
  } else if constexpr (DrawsChunks<Source>) {
    std::int32_t outputs[NOISE_CHUNK];
    const double amplitude = source.amplitude;
    for (std::uint32_t start = 0; start < length; start += NOISE_CHUNK) {
      const std::uint32_t count = length - start < NOISE_CHUNK ? length - start : NOISE_CHUNK;
      source.draw(outputs, count);
      // Indexed from the chunk's start: out[start + i] in 32-bit arithmetic could wrap, for all
      // the compiler knows, and would not vectorise.
      Element* const chunk = out + start;
      if constexpr (std::is_integral_v<Element> && CONVERTS_IN_LANES) {
        double levels[NOISE_CHUNK];
        for (std::uint32_t i = 0; i < count; ++i) {
          levels[i] = noise(amplitude, outputs[i]);
        }
        convertChunk(chunk, levels, count);
      } else {
        for (std::uint32_t i = 0; i < count; ++i) {
          chunk[i] = convertSample<Element>(noise(amplitude, outputs[i]));
        }
      }
    }
    return counter;
  } else if constexpr (std::is_integral_v<Element> && CONVERTS_IN_LANES) {
    // Integer elements: a chunk of values on the stack first, then their conversion.
    Source local = source;
    double values[PERIODIC_CHUNK];
    for (std::uint32_t start = 0; start < length; start += PERIODIC_CHUNK) {
      const std::uint32_t count = length - start < PERIODIC_CHUNK ? length - start : PERIODIC_CHUNK;
      for (std::uint32_t i = 0; i < count; ++i) {
        values[i] = local.block(sampleIndex(counter + i));
      }
      convertChunk(out + start, values, count);
      counter += count;
    }
    source = local;
    return counter;
  } else {
    Source local = source;
    for (std::uint32_t i = 0; i < length; ++i) {
      out[i] = convertSample<Element>(local.block(sampleIndex(counter)));
      ++counter;
    }
    source = local;
    return counter;
  }
}

// One pass over the nine branches. A periodic pass gates each branch and moves the counter; the
// noise pass does neither. Returns the counter as the pass leaves it.
template <bool Periodic, typename Source>
std::uint32_t runPass(const Tone& tone, std::int32_t sampleCounter, const PinRecord& pin,
                      Source& source) {
  const std::int32_t flags = pin.formatFlags;
  const std::uint32_t length = blockLength(pin.sampleCount);
  std::uint32_t counter = static_cast<std::uint32_t>(sampleCounter);

  forEachBranch([&]<typename B>() {
    if (!B::selected(flags)) {
      return;
    }
    using Element = typename B::Element;
    Element* const out = static_cast<Element*>(pin.data);
    const bool open = !Periodic || nyquistGatePasses(tone);
    if constexpr (B::kind == Kind::block) {
      if (open) {
        counter = writeBlock(out, length, source, counter);
      } else {
        std::memset(out, 0, sizeof(Element) * length);
        counter += length;
      }
    } else {
      out[0] = open ? convertSample<Element>(source.value(sampleIndex(counter))) : Element{};
    }
  });

  if ((flags & PIN_VALUE) != 0) {
    ++counter;
  }
  return counter;
}

template <typename Source>
void periodicPass(FrameState& state, const Tone& tone, const PinRecord& pin, Source source) {
  state.sampleCounter =
      static_cast<std::int32_t>(runPass<true>(tone, state.sampleCounter, pin, source));
}

void noisePass(const FrameState& state, const Tone& tone, const PinRecord& pin) {
  NoiseSource source{tone.amplitude, loadThreadNoise()};
  runPass<false>(tone, state.sampleCounter, pin, source);
  storeThreadNoise(source.generator);
}

// The frame as each variant compiles it.
void writeFrameKernel(FrameState& state, Waveform waveform, const Tone& tone,
                      const PinRecord& pin) {
  switch (waveform) {
    case Waveform::sine:
      periodicPass(state, tone, pin, PlainSineSource{tone, state.sineBlock});
      break;
    case Waveform::fmSine:
      periodicPass(state, tone, pin, FmSineSource{tone, state.sineBlock});
      break;
    case Waveform::sawtooth:
      periodicPass(state, tone, pin, SawtoothSource{tone});
      break;
    case Waveform::triangle:
      periodicPass(state, tone, pin, TriangleSource{tone});
      break;
    case Waveform::square:
      periodicPass(state, tone, pin, SquareSource{tone});
      break;
    case Waveform::noise:
      noisePass(state, tone, pin);
      break;
  }
}

}  // namespace
