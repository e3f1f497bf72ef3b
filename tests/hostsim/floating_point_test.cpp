// The built library driven by a host whose floating-point state is the hardest it can be, and by
// one with no flag raised: the same output bits and stored values as under the default state, no
// exception, and the host's control words back as they were, no flag of the module's own left.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/interface/interface.h"
#include "tests/support/control_words_record.h"
#include "tests/support/fp_trap_recorder.h"
#include "tests/support/fresh_thread.h"

namespace {

constexpr std::int32_t kBlock = 128;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestDenormal = std::numeric_limits<double>::denorm_min();

// One way to set up the module. The modulation frequency is set even where fm is 0.
struct Setting {
  const char* name;
  std::int32_t source;
  std::int32_t fm;
  double amplitude;
  double modFrequency;
};

// The first six rows cover the sources at ordinary values, the rest the edges of the number range.
// 1e39 is above the largest float, about 3.4e38, so it cannot be converted to 32 bits as it is.
// 1e308 leaves so little room that doubling it already overflows a double.
const Setting kSettings[] = {
    {"sine", iface::SRC_SINE, 0, 1000.3, 10.0},
    {"FM sine", iface::SRC_SINE, 1, 1000.3, 7.25},
    {"saw tooth", iface::SRC_SAW, 0, 1000.3, 10.0},
    {"triangle", iface::SRC_TRIANGLE, 0, 1000.3, 10.0},
    {"square", iface::SRC_SQUARE, 0, 1000.3, 10.0},
    {"noise", iface::SRC_NOISE, 0, 1000.3, 10.0},
    {"sine, amplitude beyond the float range", iface::SRC_SINE, 0, 1e39, 10.0},
    {"sine, the smallest denormal amplitude", iface::SRC_SINE, 0, kSmallestDenormal, 10.0},
    {"FM sine, modulation frequency 1e308", iface::SRC_SINE, 1, 1000.0, 1e308},
    {"saw tooth at the largest double", iface::SRC_SAW, 0, kLargest, 10.0},
    {"noise at the largest double", iface::SRC_NOISE, 0, kLargest, 10.0},
};

const std::int32_t kFormats[] = {
    iface::PIN_F64_BLOCK,
    iface::PIN_STREAM | iface::PIN_I32,
    iface::PIN_STREAM | iface::PIN_I16,
    iface::PIN_STREAM | iface::PIN_F32,
    iface::PIN_VALUE | iface::PIN_F32,
    iface::PIN_VALUE | iface::PIN_F64,
};

// What one run leaves to compare: the output bytes, the record of the control words around each
// call, and the number of floating-point traps.
struct Outcome {
  std::vector<std::uint8_t> bytes;
  ControlWordsRecord words;
  int traps = 0;
};

// Two cycles of one setting and format on a fresh thread, so noise starts from its first value.
Outcome render(const Setting& setting, std::int32_t format, const HostFpState& state,
               FpTrapRecorder& traps) {
  Outcome outcome;
  // Sized for two blocks of the widest sample: 2 x 128 x 8 = 2048 bytes. Narrower formats leave
  // part of it at 0xA5, and as the whole buffer is compared, a stray write that differs from the
  // reference shows too.
  outcome.bytes.assign(2 * kBlock * sizeof(double), 0xA5);
  onFreshThread([&] {
    SubstituteHost host(modulePath, HostSettings{});
    std::int32_t source = setting.source;
    std::int32_t fm = setting.fm;
    double frequency = 1234.5;
    double amplitude = setting.amplitude;
    double modFrequency = setting.modFrequency;
    // The set-up runs under the thread's own floating-point state; only the two processing calls
    // below run under the tested one. The setters have a test of their own.
    host.proposePinFormat(format);
    host.trySet(iface::PROP_SOURCE, &source);
    host.trySet(iface::PROP_FM_ENABLE, &fm);
    host.trySet(iface::PROP_FREQUENCY, &frequency);
    host.trySet(iface::PROP_AMPLITUDE, &amplitude);
    host.trySet(iface::PROP_MOD_FREQUENCY, &modFrequency);
    // The second cycle starts 1024 bytes in for every format, so the cycles cannot overlap,
    // whatever the sample size.
    std::uint8_t* const second = outcome.bytes.data() + kBlock * sizeof(double);
    // Cleared after the set-up, so that only traps from the processing calls are counted.
    traps.clear();
    underHostFpState(state, [&] {
      const auto around = [&](const auto& call) { outcome.words.around(call); };
      around([&] { host.processInto(outcome.bytes.data(), kBlock); });
      around([&] { host.processInto(second, kBlock); });
    });
    outcome.traps = traps.traps();
  });
  return outcome;
}

// Renders each of the 11 settings in each of the 6 formats once under the default state, then
// again under every tested state, and compares each run with that reference.
TEST(FloatingPointEnvironment, EverySourceGivesTheDefaultBitsUnderAHostileOrCleanHost) {
  FpTrapRecorder traps;
  for (const Setting& setting : kSettings) {
    for (const std::int32_t format : kFormats) {
      const Outcome reference = render(setting, format, DEFAULT_FP_STATE, traps);
      EXPECT_EQ(reference.traps, 0);
      for (const HostFpState& state : TESTED_FP_STATES) {
        SCOPED_TRACE(testing::Message()
                     << setting.name << ", flags 0x" << std::hex << format << ", " << state.name);
        const Outcome run = render(setting, format, state, traps);
        EXPECT_EQ(run.traps, 0);
        // Compares bits and not numbers, so a zero of the other sign counts as a difference and
        // equal NaN patterns count as the same.
        EXPECT_TRUE(run.bytes == reference.bytes);
        run.words.expectKept();
      }
    }
  }
}

// What the setters and steps compute, read back after each.
struct Computed {
  // Seven doubles and nothing else, so there is no padding and the struct can be compared with
  // memcmp.
  double triple[3];   // after Frequency 1000
  double frequency;   // after Pitch (5, 11, 44)
  double steps[2];    // Frequency up, Amplitude down
  double amplitudes;  // after a negative denormal
};

// Here the edits themselves run under the tested state, each call wrapped separately so that a
// changed control word is caught at the call that changed it. The order matters: each read depends
// on the edit before it, and the frequency step starts from what the pitch edit left.
Outcome setAndStep(const HostFpState& state, Computed& computed, FpTrapRecorder& traps) {
  Outcome outcome;
  SubstituteHost host(modulePath, HostSettings{});
  std::memset(&computed, 0, sizeof computed);
  double frequency = 1000.0;
  double pitch[3] = {5.0, 11.0, 44.0};
  double negativeDenormal = -kSmallestDenormal;
  // The steps carry the direction into the call, 1 for up and -1 for down, and are compared as the
  // call leaves them.
  computed.steps[0] = 1.0;
  computed.steps[1] = -1.0;
  traps.clear();
  underHostFpState(state, [&] {
    const auto around = [&](const auto& call) { outcome.words.around(call); };
    around([&] { host.trySet(iface::PROP_FREQUENCY, &frequency); });
    around([&] { host.read(iface::PROP_PITCH, computed.triple); });
    around([&] { host.trySet(iface::PROP_PITCH, pitch); });
    around([&] { host.read(iface::PROP_FREQUENCY, &computed.frequency); });
    around([&] { host.effect().stepProperty(2, 1, iface::PROP_FREQUENCY, &computed.steps[0]); });
    around([&] { host.effect().stepProperty(2, 1, iface::PROP_AMPLITUDE, &computed.steps[1]); });
    around([&] { host.trySet(iface::PROP_AMPLITUDE, &negativeDenormal); });
    around([&] { host.read(iface::PROP_AMPLITUDE, &computed.amplitudes); });
  });
  outcome.traps = traps.traps();
  return outcome;
}

TEST(FloatingPointEnvironment, SettersAndStepsComputeTheDefaultValuesUnderAHostileOrCleanHost) {
  FpTrapRecorder traps;
  Computed reference;
  const Outcome referenceOutcome = setAndStep(DEFAULT_FP_STATE, reference, traps);
  EXPECT_EQ(referenceOutcome.traps, 0);
  // Octave 5, semitone 11 and 44 cents lie 14.44 semitones above 440 Hz (octave 4, semitone 9):
  // 440 x 2^(14.44/12) = 1013.19. The comparison is exact to the last bit.
  EXPECT_EQ(reference.frequency, 1013.1928225958276);
  EXPECT_EQ(reference.amplitudes, 0.0);  // a negative amplitude is bounded to 0
  for (const HostFpState& state : TESTED_FP_STATES) {
    SCOPED_TRACE(state.name);
    Computed values;
    const Outcome run = setAndStep(state, values, traps);
    EXPECT_EQ(run.traps, 0);
    run.words.expectKept();
    // Stricter than the checks on the reference: 0.0 and -0.0 are equal as numbers but differ
    // here, so the bounded amplitude must keep the sign of its zero as well.
    EXPECT_EQ(std::memcmp(&values, &reference, sizeof reference), 0)
        << "cents " << values.triple[2] << ", frequency " << values.frequency << ", steps "
        << values.steps[0] << " " << values.steps[1] << ", amplitude " << values.amplitudes;
  }
}

}  // namespace
