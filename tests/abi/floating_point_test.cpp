// The DLL under a host whose floating-point state is the hardest it can be, and under one with no
// flag raised: every output bit and every stored value as under the default state, no exception
// raised, and the host's MXCSR and x87 words back as they were, so that no flag of the module's
// own is left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "tests/abi/raw_instance.h"
#include "tests/support/control_words_record.h"
#include "tests/support/fp_trap_recorder.h"
#include "tests/support/host_threads.h"
#include "tests/support/hostile_fp_environment.h"

namespace {

constexpr std::uint32_t kBlock = 128;

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestDenormal = std::numeric_limits<double>::denorm_min();

struct Setting {
  const char* name;
  std::int32_t source;
  std::int32_t fm;
  double frequency;
  double amplitude;
  double modFrequency;
  double modIndex;
};

// One row per source at ordinary settings, then the settings that overflow, underflow or turn
// invalid on the way: each traps in the DLL of old once the host unmasks the exception.
const Setting kSettings[] = {
    {"sine", 0, 0, 1234.5, 1000.3, 10.0, 10.0},
    {"FM sine", 0, 1, 1234.5, 1000.3, 7.25, 3.5},
    {"saw tooth", 1, 0, 1234.5, 1000.3, 10.0, 10.0},
    {"triangle", 2, 0, 1234.5, 1000.3, 10.0, 10.0},
    {"square", 3, 0, 1234.5, 1000.3, 10.0, 10.0},
    {"noise", 4, 0, 1234.5, 1000.3, 10.0, 10.0},
    {"sine, amplitude beyond the float range", 0, 0, 1234.5, 1e39, 10.0, 10.0},
    {"sine, the smallest denormal amplitude", 0, 0, 1234.5, kSmallestDenormal, 10.0, 10.0},
    {"FM sine, modulation frequency 1e308", 0, 1, 440.0, 1000.0, 1e308, 10.0},
    {"saw tooth at the largest double", 1, 0, 440.0, kLargest, 10.0, 10.0},
    {"triangle at the largest double", 2, 0, 440.0, kLargest, 10.0, 10.0},
    {"square at the largest double", 3, 0, 440.0, kLargest, 10.0, 10.0},
    {"noise at the largest double", 4, 0, 440.0, kLargest, 10.0, 10.0},
};

const std::uint32_t kFlagSets[] = {
    iface::PIN_F64_BLOCK,
    iface::PIN_STREAM | iface::PIN_I32,
    iface::PIN_STREAM | iface::PIN_I16,
    iface::PIN_STREAM | iface::PIN_F32,
    iface::PIN_STREAM | iface::PIN_F64,
    iface::PIN_VALUE | iface::PIN_I32,
    iface::PIN_VALUE | iface::PIN_I16,
    iface::PIN_VALUE | iface::PIN_F32,
    iface::PIN_VALUE | iface::PIN_F64,
};

// What one run gives: the bytes written, the control words around the module's calls, and the
// traps that the module's code raised.
struct Outcome {
  std::vector<std::uint8_t> bytes;
  ControlWordsRecord words;
  int traps = 0;
  std::uint32_t firstTrapCode = 0;
};

std::size_t differingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    count += a[i] != b[i] ? 1u : 0u;
  }
  return count;
}

// Two blocks of one setting and pin format, on a thread of its own (so that noise starts from
// the generator's first value), with the properties set under the default state.
Outcome render(RawHost& host, const Setting& setting, std::uint32_t flags, const HostFpState& state,
               FpTrapRecorder& traps) {
  Outcome run;
  run.bytes.assign(2 * kBlock * sizeof(double), 0xA5);
  runOnNewThread([&] {
    const RawInstance effect(host);
    effect.set<std::int32_t>(iface::PROP_SOURCE, setting.source);
    effect.set<std::int32_t>(iface::PROP_FM_ENABLE, setting.fm);
    effect.set<double>(iface::PROP_FREQUENCY, setting.frequency);
    effect.set<double>(iface::PROP_AMPLITUDE, setting.amplitude);
    effect.set<double>(iface::PROP_MOD_FREQUENCY, setting.modFrequency);
    effect.set<double>(iface::PROP_MOD_INDEX, setting.modIndex);
    std::uint8_t* const second = run.bytes.data() + kBlock * sizeof(double);
    traps.clear();
    underHostFpState(state, [&] {
      run.words.around([&] { effect.process(run.bytes.data(), flags, kBlock); });
      run.words.around([&] { effect.process(second, flags, kBlock); });
    });
    run.traps = traps.traps();
    run.firstTrapCode = traps.firstCode();
  });
  return run;
}

TEST(FloatingPointEnvironment, EverySourceAndFormatGivesTheDefaultBitsUnderAHostileOrCleanHost) {
  RawHost host;
  FpTrapRecorder traps;
  for (const Setting& setting : kSettings) {
    for (const std::uint32_t flags : kFlagSets) {
      const Outcome reference = render(host, setting, flags, DEFAULT_FP_STATE, traps);
      EXPECT_EQ(reference.traps, 0);
      for (const HostFpState& state : TESTED_FP_STATES) {
        SCOPED_TRACE(testing::Message()
                     << setting.name << ", flags 0x" << std::hex << flags << ", " << state.name);
        const Outcome run = render(host, setting, flags, state, traps);
        EXPECT_EQ(run.traps, 0) << "first exception 0x" << std::hex << run.firstTrapCode;
        EXPECT_EQ(differingBytes(run.bytes, reference.bytes), 0u);
        run.words.expectKept();
      }
    }
  }
}

// The values that the setters and steps compute, each read back: the instance's defaults as
// LoadEffect makes them, the pitch triple of a frequency, the frequency of a triple, steps, and
// amplitudes that a host with denormals-are-zero would misjudge.
struct SetterValues {
  double defaults[4];    // frequency, amplitude, modulation frequency, modulation index
  double triple[3];      // after Frequency 1000
  double frequency;      // after Pitch (5, 11, 44)
  double fromPitch[3];   // the triple as stored then
  double steps[2];       // Frequency up, Amplitude down
  double amplitudes[2];  // after -denormal, after the smallest denormal
};

Outcome setAndStep(RawHost& host, const HostFpState& state, SetterValues& values,
                   FpTrapRecorder& traps) {
  Outcome run;
  std::memset(&values, 0, sizeof values);
  const double frequency = 1000.0;
  double pitch[3] = {5.0, 11.0, 44.0};
  const double negativeDenormal = -kSmallestDenormal;
  const double denormal = kSmallestDenormal;
  values.steps[0] = 1.0;
  values.steps[1] = -1.0;
  traps.clear();
  underHostFpState(state, [&] {
    {
      run.words.entering();
      const RawInstance effect(host);
      run.words.leaving();
      const auto call = [&](std::uint32_t slot, std::vector<std::uint32_t> words) {
        run.words.around([&] { effect.call(slot, std::move(words)); });
      };
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_FREQUENCY, address(&values.defaults[0])});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_AMPLITUDE, address(&values.defaults[1])});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_MOD_FREQUENCY, address(&values.defaults[2])});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_MOD_INDEX, address(&values.defaults[3])});
      call(iface::SLOT_SET_PROPERTY, {iface::PROP_FREQUENCY, address(&frequency), 0u});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_PITCH, address(values.triple)});
      call(iface::SLOT_SET_PROPERTY, {iface::PROP_PITCH, address(pitch), 0u});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_FREQUENCY, address(&values.frequency)});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_PITCH, address(values.fromPitch)});
      call(iface::SLOT_STEP_PROPERTY, {2u, 1u, iface::PROP_FREQUENCY, address(&values.steps[0])});
      call(iface::SLOT_STEP_PROPERTY, {2u, 1u, iface::PROP_AMPLITUDE, address(&values.steps[1])});
      call(iface::SLOT_SET_PROPERTY, {iface::PROP_AMPLITUDE, address(&negativeDenormal), 0u});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_AMPLITUDE, address(&values.amplitudes[0])});
      call(iface::SLOT_SET_PROPERTY, {iface::PROP_AMPLITUDE, address(&denormal), 0u});
      call(iface::SLOT_GET_PROPERTY, {iface::PROP_AMPLITUDE, address(&values.amplitudes[1])});
      call(iface::SLOT_RESET, {});
      run.words.entering();
    }  // UnLoadEffect
    run.words.leaving();
  });
  run.traps = traps.traps();
  run.firstTrapCode = traps.firstCode();
  return run;
}

TEST(FloatingPointEnvironment, SettersAndStepsComputeTheDefaultValuesUnderAHostileOrCleanHost) {
  RawHost host;
  FpTrapRecorder traps;
  SetterValues reference;
  const Outcome referenceRun = setAndStep(host, DEFAULT_FP_STATE, reference, traps);
  EXPECT_EQ(referenceRun.traps, 0);

  // The setters' own results under the default state, worked by hand.
  EXPECT_EQ(reference.triple[0], 5.0);
  EXPECT_EQ(reference.triple[1], 11.0);
  EXPECT_EQ(reference.frequency, 1013.1928225958276);
  EXPECT_EQ(reference.steps[0], 1013.1928225958276 + 1.0);
  EXPECT_EQ(reference.amplitudes[0], 0.0);  // a negative amplitude is bounded to 0
  EXPECT_EQ(reference.amplitudes[1], kSmallestDenormal);

  for (const HostFpState& state : TESTED_FP_STATES) {
    SCOPED_TRACE(state.name);
    SetterValues values;
    const Outcome run = setAndStep(host, state, values, traps);
    EXPECT_EQ(run.traps, 0) << "first exception 0x" << std::hex << run.firstTrapCode;
    run.words.expectKept();
    EXPECT_EQ(std::memcmp(&values, &reference, sizeof reference), 0)
        << "triple " << values.triple[0] << " " << values.triple[1] << " " << values.triple[2]
        << ", frequency " << values.frequency << ", steps " << values.steps[0] << " "
        << values.steps[1] << ", amplitudes " << values.amplitudes[0] << " "
        << values.amplitudes[1];
  }
}

// The host's own x87 flags: none, one raised and masked, one pending. The module's pitch
// conversions and sawtooth raise flags of their own on the x87 unit; the host finds its flags as
// it left them, none of the module's, and a pending exception still pending, to be delivered in
// its own code rather than in the module's.
TEST(FloatingPointEnvironment, TheHostsX87FlagsComeBackAndNoneOfTheModules) {
  const HostFpState states[] = {
      {"no x87 flag", HostFpStart::hostile, 0, false},
      {"zero-divide raised and masked", HostFpStart::hostile, HostileFpEnvironment::X87_ZERO_DIVIDE,
       false},
      {"zero-divide pending", HostFpStart::hostile, HostileFpEnvironment::X87_ZERO_DIVIDE, true},
  };
  const Setting& sawtooth = kSettings[2];
  RawHost host;
  FpTrapRecorder traps;
  SetterValues reference;
  setAndStep(host, DEFAULT_FP_STATE, reference, traps);
  const Outcome referenceSaw =
      render(host, sawtooth, iface::PIN_F64_BLOCK, DEFAULT_FP_STATE, traps);
  for (const HostFpState& state : states) {
    SCOPED_TRACE(state.name);
    SetterValues values;
    const Outcome setters = setAndStep(host, state, values, traps);
    EXPECT_EQ(setters.traps, 0) << "first exception 0x" << std::hex << setters.firstTrapCode;
    setters.words.expectKept();
    EXPECT_EQ(std::memcmp(&values, &reference, sizeof reference), 0);
    ASSERT_FALSE(setters.words.before().empty());
    EXPECT_EQ(setters.words.before()[0].x87Status & 0xFF,
              state.x87Raised | (state.x87Pending ? 0x80 : 0));

    const Outcome saw = render(host, sawtooth, iface::PIN_F64_BLOCK, state, traps);
    EXPECT_EQ(saw.traps, 0) << "first exception 0x" << std::hex << saw.firstTrapCode;
    saw.words.expectKept();
    EXPECT_EQ(differingBytes(saw.bytes, referenceSaw.bytes), 0u);
  }
}

}  // namespace
