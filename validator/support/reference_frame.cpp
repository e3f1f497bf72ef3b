/*
 * Computes what a process call must leave in a pin's area, and compares that with what it did
 * leave. expectProcess chooses mute, noise or periodic output; the passes walk the branch table
 * and write through Writer, which records which element last wrote each byte. Its finish step
 * turns that record into surviving elements and open NaN sign bytes, which compareArea uses to
 * relax an otherwise exact byte comparison. Counter and noise state start from the inputs and
 * return, advanced, in the result.
 */
#include "validator/support/reference_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "tests/interface/interface.h"
#include "tests/support/oracle/signal_oracle.h"

namespace validator {

std::size_t elementSize(PinElementType type) {
  switch (type) {
    case PinElementType::f64:
      return 8;
    case PinElementType::f32:
    case PinElementType::i32:
      return 4;
    default:
      return 2;
  }
}

namespace {

// A branch runs when all its required flags are set. With block true it writes sampleCount
// elements, otherwise a single one, from the start of the area in either case.
struct BranchRule {
  std::int32_t required;
  bool block;
  PinElementType type;
};

// The nine branches in the order a call visits them.
constexpr BranchRule BRANCHES[] = {
    {iface::PIN_F64_BLOCK, true, PinElementType::f64},
    {iface::PIN_STREAM | iface::PIN_I32, true, PinElementType::i32},
    {iface::PIN_STREAM | iface::PIN_I16, true, PinElementType::i16},
    {iface::PIN_STREAM | iface::PIN_F32, true, PinElementType::f32},
    {iface::PIN_STREAM | iface::PIN_F64, true, PinElementType::f64},
    {iface::PIN_VALUE | iface::PIN_I32, false, PinElementType::i32},
    {iface::PIN_VALUE | iface::PIN_I16, false, PinElementType::i16},
    {iface::PIN_VALUE | iface::PIN_F32, false, PinElementType::f32},
    {iface::PIN_VALUE | iface::PIN_F64, false, PinElementType::f64},
};

// Comparing with required, not with zero, demands every bit: a pin with PIN_I32 but no PIN_STREAM
// does not match the stream branch.
bool has(std::int32_t flags, std::int32_t required) {
  return (flags & required) == required;
}

// A negative count must become 0 before the cast, which would otherwise turn -1 into a huge size.
std::size_t elements(std::int32_t sampleCount) {
  return sampleCount > 0 ? static_cast<std::size_t>(sampleCount) : 0;
}

std::size_t widest(std::int32_t flags) {
  if ((flags & (iface::PIN_F64 | iface::PIN_F64_BLOCK)) != 0) {
    return 8;
  }
  if ((flags & (iface::PIN_I32 | iface::PIN_F32)) != 0) {
    return 4;
  }
  return (flags & iface::PIN_I16) != 0 ? 2 : 0;
}

// The mute clear zeroes sampleCount elements of the widest type, or the one element of a pin that
// carries a value and no block.
std::size_t muteBytes(std::int32_t flags, std::int32_t sampleCount) {
  // A block takes precedence over a value: with a count of 256, PIN_VALUE | PIN_I16 clears 2
  // bytes, but adding PIN_STREAM makes it 512.
  const bool block = (flags & (iface::PIN_STREAM | iface::PIN_F64_BLOCK)) != 0;
  const bool valueOnly = (flags & iface::PIN_VALUE) != 0 && !block;
  return widest(flags) * (valueOnly ? 1 : elements(sampleCount));
}

// The value of a periodic source at sample index n, by the oracle: the modulated sine exactly when
// Enable FM is 1, and the plain sine of a value pin in its own order of operations.
double periodicValue(const SignalSettings& signal, double n, double fs, bool valuePin) {
  const double f = signal.frequency;
  const double a = signal.amplitude;
  switch (signal.source) {
    case iface::SRC_SINE:
      if (signal.fmEnabled == 1) {
        return oracle::fmSine(f, a, signal.modFrequency, signal.modIndex, fs, n);
      }
      return valuePin ? oracle::plainSineValuePin(f, a, fs, n) : oracle::plainSine(f, a, fs, n);
    case iface::SRC_SAW:
      return oracle::sawtooth(f, a, fs, n);
    case iface::SRC_TRIANGLE:
      return oracle::triangle(f, a, fs, n);
    default:
      return oracle::square(f, a, fs, n);
  }
}

// Writes the element of the given type that v converts to at `out`.
void storeElement(PinElementType type, double v, std::uint8_t* out) {
  // memcpy is used because the area is plain bytes, with no promise of alignment for the element
  // type.
  switch (type) {
    case PinElementType::f64:
      std::memcpy(out, &v, 8);
      break;
    case PinElementType::f32: {
      const float f = oracle::floatElement(v);
      std::memcpy(out, &f, 4);
      break;
    }
    case PinElementType::i32: {
      const std::int32_t i = oracle::int32Element(v);
      std::memcpy(out, &i, 4);
      break;
    }
    case PinElementType::i16: {
      const std::int16_t i = oracle::int16Element(v);
      std::memcpy(out, &i, 2);
      break;
    }
  }
}

// Keeps the expected bytes and which written element each byte last came from.
class Writer {
 public:
  // bytes_ is declared before owner_, so it already holds the moved vector when owner_ takes its
  // size. An owner of -1 marks a byte that no element has written.
  explicit Writer(std::vector<std::uint8_t> before)
      : bytes_(std::move(before)), owner_(bytes_.size(), -1) {}

  // The index counts in the element's own size, so branches of different widths overlap: i32
  // element 1 covers bytes 4 to 7, which i16 elements 2 and 3 overwrite later. The area must
  // already be large enough.
  void element(PinElementType type, std::size_t index, double v) {
    const std::size_t size = elementSize(type);
    const std::size_t offset = index * size;
    storeElement(type, v, bytes_.data() + offset);
    written_.push_back({offset, type, v});
    std::fill_n(owner_.begin() + static_cast<std::ptrdiff_t>(offset), size,
                static_cast<long>(written_.size() - 1));
  }

  void clear(std::size_t bytes) {
    std::fill_n(bytes_.begin(), bytes, std::uint8_t{0});
    // Giving up ownership keeps elements written earlier under the cleared bytes from counting as
    // survivors.
    std::fill_n(owner_.begin(), bytes, -1L);
  }

  // Moves the bytes out, so it must be the last call on a Writer. An element survives only if it
  // still owns all its bytes: when i16 element 0 overwrites bytes 0 and 1 of i32 element 0, only
  // the i16 is listed.
  ExpectedCall finish(std::uint32_t counter, std::uint32_t noise) {
    ExpectedCall call{std::move(bytes_), {}, {}, counter, noise};
    for (std::size_t k = 0; k < written_.size(); ++k) {
      const WrittenElement& e = written_[k];
      const auto mine = [&](std::size_t b) { return owner_[b] == static_cast<long>(k); };
      bool survives = true;
      for (std::size_t b = e.offset; b < e.offset + elementSize(e.type); ++b) {
        survives = survives && mine(b);
      }
      if (survives) {
        call.survivors.push_back(e);
      }
      // The sign of a NaN is left open; where a later branch overwrote part of a NaN element,
      // the byte with its sign may still show.
      const std::size_t signByte = e.offset + elementSize(e.type) - 1;
      const bool floatingNan =
          (e.type == PinElementType::f64 || e.type == PinElementType::f32) && std::isnan(e.value);
      // The last byte holds the sign in little-endian order: for an f64 at offset 8, that is byte
      // 15.
      if (floatingNan && mine(signByte)) {
        call.nanSignBytes.push_back(signByte);
      }
    }
    return call;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<long> owner_;
  std::vector<WrittenElement> written_;
};

// The counter is unsigned so that it wraps without overflow, but is read as signed: after
// 0x7FFFFFFF the index becomes -2147483648.
double asIndex(std::uint32_t counter) {
  return static_cast<double>(static_cast<std::int32_t>(counter));
}

// The branches share one counter, so a second block continues where the first stopped: with 256
// samples from index 0, an i32 and f32 stream pin gets 0 to 255 as i32, then 256 to 511 as f32.
void periodicPass(const ProcessInputs& state, std::int32_t flags, std::int32_t sampleCount,
                  Writer& writer, std::uint32_t& counter) {
  const double fs = static_cast<double>(state.sampleRate);
  for (const BranchRule& branch : BRANCHES) {
    if (!has(flags, branch.required)) {
      continue;
    }
    // The frequency must lie strictly below half the rate: at 8000, a frequency of 4000 is already
    // silent.
    const bool gate = exact::product(fs, 0.5) > state.signal.frequency;
    if (branch.block && gate) {
      for (std::size_t i = 0; i < elements(sampleCount); ++i) {
        writer.element(branch.type, i, periodicValue(state.signal, asIndex(counter), fs, false));
        counter += 1;
      }
    } else if (branch.block) {
      // The time base runs on while the block is silent.
      writer.clear(elements(sampleCount) * elementSize(branch.type));
      counter += static_cast<std::uint32_t>(elements(sampleCount));
    } else if (gate) {
      writer.element(branch.type, 0, periodicValue(state.signal, asIndex(counter), fs, true));
    } else {
      writer.clear(elementSize(branch.type));
    }
  }
  // Value branches read the counter without moving it, so all value types of a pin share one
  // index, and the step comes once, after them. PIN_F64_BLOCK | PIN_VALUE with 256 samples thus
  // advances it by 257.
  if ((flags & iface::PIN_VALUE) != 0) {
    counter += 1;
  }
}

// Has no frequency gate and leaves the sample counter alone. nextNoise is called for each element,
// so a pin with two value types calls it twice, where periodicPass would give both the same index.
void noisePass(const ProcessInputs& state, std::int32_t flags, std::int32_t sampleCount,
               Writer& writer, std::uint32_t& noise) {
  for (const BranchRule& branch : BRANCHES) {
    if (!has(flags, branch.required)) {
      continue;
    }
    const std::size_t count = branch.block ? elements(sampleCount) : 1;
    for (std::size_t i = 0; i < count; ++i) {
      writer.element(branch.type, i,
                     oracle::noise(state.signal.amplitude, oracle::nextNoise(noise)));
    }
  }
}

}  // namespace

// Takes the larger of the mute clear and the widest matching branch, because either can exceed the
// other. For a stream and value pin of i16 with count 0 the clear needs no bytes, but the value
// branch still writes 2.
std::size_t announcedBytes(std::int32_t flags, std::int32_t sampleCount) {
  std::size_t bytes = muteBytes(flags, sampleCount);
  for (const BranchRule& branch : BRANCHES) {
    if (has(flags, branch.required)) {
      const std::size_t count = branch.block ? elements(sampleCount) : 1;
      bytes = std::max(bytes, count * elementSize(branch.type));
    }
  }
  return bytes;
}

ExpectedCall expectProcess(const ProcessInputs& state, std::int32_t flags, std::int32_t sampleCount,
                           std::vector<std::uint8_t> before) {
  Writer writer(std::move(before));
  std::uint32_t counter = state.counter;
  std::uint32_t noise = state.noise;
  // With a rate of zero or less, or an unknown source, nothing is written and the result is the
  // area as it was before.
  if (state.sampleRate > 0) {
    if (state.mute != 0) {
      // Mute stops the time base as well: neither counter nor noise moves, unlike the silence
      // above half the rate, which still counts samples.
      writer.clear(muteBytes(flags, sampleCount));
    } else if (state.signal.source == iface::SRC_NOISE) {
      noisePass(state, flags, sampleCount, writer, noise);
    } else if (state.signal.source >= iface::SRC_SINE && state.signal.source < iface::SRC_NOISE) {
      periodicPass(state, flags, sampleCount, writer, counter);
    }
  }
  return writer.finish(counter, noise);
}

// Describes the first differing byte, or returns an empty string when there is none. Both areas
// must have the same size, since observed sets the range for indexing the expected bytes.
std::string compareArea(const ExpectedCall& expected, const std::vector<std::uint8_t>& observed) {
  std::vector<bool> nanAllowed(observed.size(), false);
  for (const WrittenElement& e : expected.survivors) {
    if (e.type != PinElementType::f64 && e.type != PinElementType::f32) {
      continue;
    }
    const std::size_t size = elementSize(e.type);
    bool observedNan;
    if (e.type == PinElementType::f64) {
      double d;
      std::memcpy(&d, observed.data() + e.offset, 8);
      observedNan = std::isnan(d);
    } else {
      float f;
      std::memcpy(&f, observed.data() + e.offset, 4);
      observedNan = std::isnan(f);
    }
    // Where both values are NaN the whole element is exempt, since its payload may differ; a NaN
    // on one side only is still compared.
    if (std::isnan(e.value) && observedNan) {
      std::fill_n(nanAllowed.begin() + static_cast<std::ptrdiff_t>(e.offset), size, true);
    }
  }
  std::vector<bool> signOpen(observed.size(), false);
  for (const std::size_t b : expected.nanSignBytes) {
    signOpen[b] = true;
  }
  for (std::size_t b = 0; b < observed.size(); ++b) {
    // The mask 0x7F ignores the top bit alone, so 0xFF and 0x7F agree in an open sign byte while
    // 0xFE and 0x7F still differ.
    const std::uint8_t mask = signOpen[b] ? 0x7F : 0xFF;
    if ((observed[b] & mask) != (expected.bytes[b] & mask) && !nanAllowed[b]) {
      std::ostringstream text;
      text.precision(17);
      text << "byte " << b << " of the area is 0x" << std::hex << int{observed[b]}
           << ", expected 0x" << int{expected.bytes[b]};
      // Names the surviving element that covers the byte, if there is one; a byte left untouched,
      // cleared or partly overwritten may have none.
      for (const WrittenElement& e : expected.survivors) {
        if (b >= e.offset && b < e.offset + elementSize(e.type)) {
          text << std::dec << " (element at offset " << e.offset << " from value " << e.value
               << ")";
        }
      }
      return text.str();
    }
  }
  return {};
}

}  // namespace validator
