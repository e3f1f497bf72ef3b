// Every variant of the frame against the baseline's bytes: every waveform on every single format
// and on multi-format pins, blocks of 1 to 300 elements off the vector alignment, counters at 0,
// near 2^30 and across the wrap, tones at and below the gate at half the rate, saturating
// amplitudes; the noise from the same generator state, which each variant must leave alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dsp/frame.h"
#include "dsp/frame_variants.h"
#include "dsp/thread_noise.h"
#include "tests/interface/interface.h"
#include "tests/support/frame_variant_param.h"

namespace {

constexpr std::int32_t FORMATS[] = {
    iface::PIN_F64_BLOCK,
    iface::PIN_STREAM | iface::PIN_I32,
    iface::PIN_STREAM | iface::PIN_I16,
    iface::PIN_STREAM | iface::PIN_F32,
    iface::PIN_STREAM | iface::PIN_F64,
    iface::PIN_VALUE | iface::PIN_I32,
    iface::PIN_VALUE | iface::PIN_I16,
    iface::PIN_VALUE | iface::PIN_F32,
    iface::PIN_VALUE | iface::PIN_F64,
    iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_F32,
    iface::PIN_F64_BLOCK | iface::PIN_STREAM | iface::PIN_I32 | iface::PIN_VALUE | iface::PIN_I16,
};

constexpr Waveform WAVEFORMS[] = {Waveform::sine,     Waveform::fmSine, Waveform::sawtooth,
                                  Waveform::triangle, Waveform::square, Waveform::noise};

constexpr std::uint32_t LONGEST = 300;
// The area is placed off the vector alignment by a multiple of the element size that changes
// with the block length.
constexpr std::size_t ALIGNMENT_STEPS = 5;
constexpr std::size_t AREA_BYTES = (LONGEST + ALIGNMENT_STEPS) * 8 + 64;
constexpr std::uint8_t MARKER = 0xA5;

// The counter, changing with the block length: from 0, across 2^30 and across the wrap.
std::int32_t counterFor(std::uint32_t length) {
  const auto half = static_cast<std::int32_t>(length / 2);
  switch (length % 3) {
    case 0:
      return 0;
    case 1:
      return (1 << 30) - half;
    default:
      return static_cast<std::int32_t>(0x80000000u - static_cast<std::uint32_t>(half));
  }
}

const Tone TONES[] = {
    {440.0, 30000.25, 48000.0, 10.0, 10.0},
    {std::nextafter(24000.0, 0.0), 3.0e9, 48000.0, 997.0, 0.001},  // the gate's last frequency
    {24000.0, 1.0, 48000.0, 10.0, 10.0},                           // the gate closes
    {1234.5678, 1.0e300, 44100.0, 77.7, 3.3},
};

struct Written {
  std::vector<std::uint8_t> area;
  std::int32_t counter;
  std::uint32_t noiseState;
};

Written writeWith(FrameWriter writer, Waveform waveform, const Tone& tone, std::int32_t flags,
                  std::uint32_t length, std::int32_t counter, std::uint32_t noiseState) {
  Written w{std::vector<std::uint8_t>(AREA_BYTES, MARKER), 0, 0};
  FrameState state;
  state.writer = writer;
  state.sampleCounter = counter;
  PinRecord pin{};
  pin.data = w.area.data() + 8 * (length % ALIGNMENT_STEPS);
  pin.formatFlags = flags;
  pin.sampleCount = static_cast<std::int32_t>(length);
  storeThreadNoise(NoiseGenerator{noiseState});
  writeFrame(state, waveform, tone, pin);
  w.counter = state.sampleCounter;
  w.noiseState = loadThreadNoise().state;
  return w;
}

class FrameVariant : public ::testing::TestWithParam<InstructionSet> {};

TEST_P(FrameVariant, WritesTheBaselinesBytes) {
  const FrameWriter variant = frameWriterFor(GetParam());
  if (variant == nullptr) {
    GTEST_SKIP() << "the " << frameVariantName(GetParam()) << " frame: not on this processor";
  }
  const FrameWriter baseline = frameWriterFor(InstructionSet::sse2);
  const NoiseGenerator before = loadThreadNoise();
  for (const Waveform waveform : WAVEFORMS) {
    for (const Tone& tone : TONES) {
      for (const std::int32_t flags : FORMATS) {
        for (std::uint32_t length = 1; length <= LONGEST; ++length) {
          const std::int32_t counter = counterFor(length);
          const std::uint32_t noiseState = length * 2654435761u;
          const Written expected =
              writeWith(baseline, waveform, tone, flags, length, counter, noiseState);
          const Written actual =
              writeWith(variant, waveform, tone, flags, length, counter, noiseState);
          const bool same = expected.area == actual.area && expected.counter == actual.counter &&
                            expected.noiseState == actual.noiseState;
          ASSERT_TRUE(same) << "waveform " << static_cast<int>(waveform) << " frequency "
                            << tone.frequency << " flags " << flags << " length " << length
                            << " counter " << counter;
        }
      }
    }
  }
  storeThreadNoise(before);
}

INSTANTIATE_TEST_SUITE_P(Variants, FrameVariant,
                         testing::Values(InstructionSet::sse41, InstructionSet::avx2,
                                         InstructionSet::avx512),
                         FrameVariantName());

}  // namespace
