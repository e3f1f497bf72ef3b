/*
 * Checks the frame writer for exact equality with an oracle, for the periodic waveforms on block
 * pins, value pins and mixes of both. A test sets the waveform, the tone and the sample counter,
 * writes to a pin, then looks at the stored elements, the marker bytes behind them and the
 * counter. That counter is the time base shared by the branches of a call: a block moves it by its
 * element count, a value branch by one, so a later branch computes at a later n. The fixture tests
 * run per instruction set; clearing a pin is tested separately at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "dsp/frame.h"
#include "dsp/frame_variants.h"
#include "tests/interface/interface.h"
#include "tests/support/frame_variant_param.h"
#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/test_pin.h"

namespace {

// The literal 2147483648 does not fit in a 32-bit int, so the lowest value is reached by
// subtraction and the expression stays an int.
constexpr std::int32_t INT32_LOWEST = -2147483647 - 1;

enum class Type { i16, i32, f32, f64 };

// Bytes per element. It sizes the pin's area and gives the offset from which the marker must be
// intact, so it has to match the type that storedAt reads.
std::size_t widthOf(Type type) {
  return type == Type::i16 ? 2u : (type == Type::f64 ? 8u : 4u);
}

// The element as stored, widened to double.
double storedAt(const TestPin& pin, Type type, std::size_t index) {
  // Widening to double is exact for all four types, so the results can be compared with EXPECT_EQ
  // and need no tolerance.
  switch (type) {
    case Type::i16:
      return pin.element<std::int16_t>(index);
    case Type::i32:
      return pin.element<std::int32_t>(index);
    case Type::f32:
      return pin.element<float>(index);
    case Type::f64:
      return pin.element<double>(index);
  }
  return 0.0;
}

// What the value becomes in each type.
double storedFrom(Type type, double v) {
  // The counterpart of storedAt: it applies the rounding and range limits of the element type to
  // the oracle's double, so both sides of a comparison have gone through the same conversion.
  switch (type) {
    case Type::i16:
      return oracle::int16Element(v);
    case Type::i32:
      return oracle::int32Element(v);
    case Type::f32:
      return oracle::floatElement(v);
    case Type::f64:
      return v;
  }
  return 0.0;
}

// Every test of the frame runs on each variant of it.
class Frame : public ::testing::TestWithParam<InstructionSet> {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a null writer is not called. The
  // fixture is built anew for each test, which is why tests may rely on the default tone and a
  // counter of 0.
  void SetUp() override {
    state.writer = frameWriterFor(GetParam());
    if (state.writer == nullptr) {
      GTEST_SKIP() << "the " << frameVariantName(GetParam()) << " frame: not on this processor";
    }
  }
  // Leaves the sample rate and the modulation fields as they are; tests that need other values set
  // them on tone directly.
  void setTone(Waveform w, double f, double a) {
    waveform = w;
    tone.frequency = f;
    tone.amplitude = a;
  }
  void write(TestPin& pin) { writeFrame(state, waveform, tone, pin.record()); }
  double fs() const { return tone.sampleRate; }

  FrameState state;
  Waveform waveform = Waveform::sine;
  Tone tone{440.0, 16384.0, 48000.0, 10.0, 10.0};
};

// A block format must store all 6 elements and a value format one, whatever the count. For 16-bit
// elements the block leaves the marker from byte 12 and the counter at 106, the value pin from
// byte 2 and at 101.
TEST_P(Frame, EachFormatAloneWritesItsElementsAndMovesTheCounter) {
  const struct {
    std::int32_t flags;
    Type type;
    bool block;
  } cases[] = {
      {iface::PIN_F64_BLOCK, Type::f64, true},
      {iface::PIN_STREAM | iface::PIN_I32, Type::i32, true},
      {iface::PIN_STREAM | iface::PIN_I16, Type::i16, true},
      {iface::PIN_STREAM | iface::PIN_F32, Type::f32, true},
      {iface::PIN_STREAM | iface::PIN_F64, Type::f64, true},
      {iface::PIN_VALUE | iface::PIN_I32, Type::i32, false},
      {iface::PIN_VALUE | iface::PIN_I16, Type::i16, false},
      {iface::PIN_VALUE | iface::PIN_F32, Type::f32, false},
      {iface::PIN_VALUE | iface::PIN_F64, Type::f64, false},
  };
  const std::int32_t count = 6;
  const std::int32_t start = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    setTone(Waveform::sawtooth, 1000.3, 20000.5);
    // The cases share one state, so the counter left by the case before has to be put back.
    state.sampleCounter = start;
    TestPin pin(c.flags, count, count * widthOf(c.type));
    write(pin);
    // A value pin ignores the count of 6 and takes a single element at n 100.
    const std::int32_t written = c.block ? count : 1;
    for (std::int32_t i = 0; i < written; ++i) {
      const double v = oracle::sawtooth(1000.3, 20000.5, fs(), start + i);
      EXPECT_EQ(storedAt(pin, c.type, static_cast<std::size_t>(i)), storedFrom(c.type, v)) << i;
    }
    EXPECT_TRUE(pin.markerFrom(static_cast<std::size_t>(written) * widthOf(c.type)));
    EXPECT_EQ(state.sampleCounter, start + written);
  }
}

// Floating-point products depend on the order of their factors, so the sine on a value pin and on
// a block can differ in the last bits at the same n. Both are pinned to their own order here.
TEST_P(Frame, ThePlainSineOnAValuePinTakesTheTimeFirst) {
  const double f = 440.0, a = 1073741696.0;
  // An index at which the two orders of evaluation give different doubles.
  std::int32_t n = 1;
  // Without an index where the two orders disagree, the checks below could not tell them apart.
  // The bound makes the test fail instead of looping forever if there is none.
  while (oracle::plainSine(f, a, fs(), n) == oracle::plainSineValuePin(f, a, fs(), n)) {
    ASSERT_LT(++n, 100000);
  }
  setTone(Waveform::sine, f, a);
  state.sampleCounter = n;
  TestPin value(iface::PIN_VALUE | iface::PIN_F64, 1, 8);
  write(value);
  EXPECT_EQ(value.element<double>(0), oracle::plainSineValuePin(f, a, fs(), n));

  // The value write moved the counter to n + 1; it goes back so that the block computes at the
  // very same index.
  state.sampleCounter = n;
  TestPin block(iface::PIN_F64_BLOCK, 1, 8);
  write(block);
  EXPECT_EQ(block.element<double>(0), oracle::plainSine(f, a, fs(), n));
}

// With two type flags both block branches run over the same area, and each advances the time. The
// int32 branch takes n 10 to 73, then the float branch overwrites it with n 74 to 137, which
// leaves the counter at 138.
TEST_P(Frame, SeveralTypeFlagsRunEveryBranchAndTheLastOneStays) {
  setTone(Waveform::triangle, 997.0, 1000.25);
  state.sampleCounter = 10;
  TestPin pin(iface::PIN_STREAM | iface::PIN_I32 | iface::PIN_F32, 64, 64 * 4);
  write(pin);
  for (std::size_t i = 0; i < 64; ++i) {
    // The extra 64 is the int32 block that ran first: element 0 holds the float for n 74, not n
    // 10.
    const double n = 10.0 + 64.0 + static_cast<double>(i);
    EXPECT_EQ(pin.element<float>(i),
              oracle::floatElement(oracle::triangle(997.0, 1000.25, fs(), n)));
  }
  EXPECT_TRUE(pin.markerFrom(64 * 4));
  EXPECT_EQ(state.sampleCounter, 10 + 128);
}

TEST_P(Frame, ValueBranchesComputeWhereTheBlocksLeftTheCounter) {
  setTone(Waveform::square, 12000.0, 7.0);
  state.sampleCounter = 0;
  // A double block of 5 (n 0 to 4), then the int32 value at n 5, overwritten by the float value.
  TestPin pin(iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_I32 | iface::PIN_F32, 5, 5 * 8);
  write(pin);
  // The float replaces just the first 4 bytes of the first double, so element 0 is read as a float
  // and the doubles are checked from index 1.
  EXPECT_EQ(pin.element<float>(0), oracle::floatElement(oracle::square(12000.0, 7.0, fs(), 5)));
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(pin.element<double>(i), oracle::square(12000.0, 7.0, fs(), static_cast<double>(i)));
  }
  EXPECT_TRUE(pin.markerFrom(5 * 8));
  // The block counts 5 and the value branches 1 together: two value types in one call share a
  // single n, so the result is 6 and not 7.
  EXPECT_EQ(state.sampleCounter, 6);
}

// The gate passes frequencies strictly below half the sample rate: 11024.99 passes at 22050 and
// 11025 does not. A NaN has to land on the silent side, while a negative frequency passes. A
// closed gate writes zeros but still moves the counter, so the phase is not held back by silence.
TEST_P(Frame, TheNyquistGateSilencesAndLetsTheTimeBaseRunOn) {
  const struct {
    std::int32_t rate;
    double f;
    bool passes;
  } cases[] = {{22050, 11025.0, false},
               {22050, 11024.99, true},
               {48000, 24000.0, false},
               {48000, 30000.0, false},
               {48000, std::numeric_limits<double>::quiet_NaN(), false},
               {48000, -100.0, true}};
  const Waveform periodic[] = {Waveform::sine, Waveform::fmSine, Waveform::sawtooth,
                               Waveform::triangle, Waveform::square};
  for (const auto& c : cases) {
    for (const Waveform w : periodic) {
      {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " " << c.f << " waveform " << static_cast<int>(w));
        tone.sampleRate = c.rate;
        setTone(w, c.f, 3.5);
        tone.modFrequency = 90000.0;  // above the gate, which ignores it
        state.sampleCounter = 50;
        // The block fills elements 0 to 3 at n 50 to 53, then the value branch replaces element 0
        // at n 54.
        TestPin pin(iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_F64, 4, 4 * 8);
        write(pin);
        if (c.passes) {
          // Element 1 belongs to the block alone, at n 51, so a nonzero value there shows that the
          // block was computed.
          EXPECT_NE(pin.element<double>(1), 0.0);
        } else {
          EXPECT_TRUE(pin.zeroBytes(0, 4 * 8));
        }
        EXPECT_TRUE(pin.markerFrom(4 * 8));
        // 55 in both outcomes: 4 for the block and 1 for the value branch.
        EXPECT_EQ(state.sampleCounter, 50 + 4 + 1);
      }
    }
  }
}

// The zero covers one element of the pin's type, not the 16 that the count announces. For int16,
// bytes 0 and 1 are cleared and the marker stands from byte 2.
TEST_P(Frame, AValuePinWhoseGateFailsGetsZeroAndTheCounterStillMoves) {
  tone.sampleRate = 22050;
  setTone(Waveform::sine, 11025.0, 16384.0);
  const struct {
    std::int32_t flags;
    std::size_t width;
  } cases[] = {{iface::PIN_VALUE | iface::PIN_I16, 2},
               {iface::PIN_VALUE | iface::PIN_I32, 4},
               {iface::PIN_VALUE | iface::PIN_F32, 4},
               {iface::PIN_VALUE | iface::PIN_F64, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    state.sampleCounter = 9;
    TestPin pin(c.flags, 16, 16 * c.width);
    write(pin);
    EXPECT_TRUE(pin.zeroBytes(0, c.width));
    EXPECT_TRUE(pin.markerFrom(c.width));
    EXPECT_EQ(state.sampleCounter, 10);
  }
}

// The counter moves by one per call even though no element is stored, so three calls on an
// untouched pin take it from 0 to 3.
TEST_P(Frame, AValueFlagWithoutATypeWritesNothingAndCountsCalls) {
  for (const Waveform w : {Waveform::sine, Waveform::fmSine, Waveform::sawtooth, Waveform::triangle,
                           Waveform::square}) {
    SCOPED_TRACE(static_cast<int>(w));
    setTone(w, 440.0, 1.0);
    state.sampleCounter = 0;
    TestPin pin(iface::PIN_VALUE, 8, 64);
    for (int call = 0; call < 3; ++call) {
      write(pin);
    }
    EXPECT_TRUE(pin.markerFrom(0));
    EXPECT_EQ(state.sampleCounter, 3);
  }
}

TEST_P(Frame, NoElementsWhenTheCountIsNotPositive) {
  // The negative counts guard against a conversion to unsigned, where -1 would become 4294967295
  // elements. The area is a fixed 64 bytes because it cannot be sized from such counts.
  for (const std::int32_t count : {0, -1, -2147483647 - 1}) {
    for (const double f : {440.0, 30000.0}) {  // gate passes, gate fails
      SCOPED_TRACE(testing::Message() << count << " " << f);
      setTone(Waveform::sawtooth, f, 100.0);
      state.sampleCounter = 5;
      TestPin blocks(iface::PIN_F64_BLOCK | iface::PIN_STREAM | iface::PIN_I16, count, 64);
      write(blocks);
      EXPECT_TRUE(blocks.markerFrom(0));
      EXPECT_EQ(state.sampleCounter, 5);

      // The value branch does not depend on the count.
      TestPin value(iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_VALUE | iface::PIN_F64, count,
                    64);
      write(value);
      // Blocks without elements leave the counter at 5, so the value branch computes there: the
      // sawtooth at 440 Hz, or 0 at 30000 Hz where the gate is closed.
      EXPECT_EQ(value.element<double>(0), f < 24000.0 ? oracle::sawtooth(f, 100.0, fs(), 5) : 0.0);
      EXPECT_TRUE(value.markerFrom(8));
      EXPECT_EQ(state.sampleCounter, 6);
    }
  }
}

TEST_P(Frame, TheCounterWrapsAsTwosComplement) {
  // Gate-failed blocks advance the counter without computing: 2^24 elements at a time.
  setTone(Waveform::sawtooth, 30000.0, 1000.0);
  // The counter starts at 0: 127 blocks of 16777216 bring it to 2130706432, and one of 16777215
  // brings it to 2147483647, the last value before the wrap.
  const std::int32_t step = 1 << 24;
  TestPin silent(iface::PIN_STREAM | iface::PIN_I16, step, static_cast<std::size_t>(step) * 2);
  for (int call = 0; call < 127; ++call) {
    write(silent);
  }
  silent.record().sampleCount = step - 1;
  write(silent);
  ASSERT_EQ(state.sampleCounter, 2147483647);

  // Back below the gate, so that the two elements on either side of the wrap are computed and can
  // be compared.
  tone.frequency = 1000.3;
  TestPin pin(iface::PIN_F64_BLOCK, 2, 16);
  write(pin);
  EXPECT_EQ(pin.element<double>(0), oracle::sawtooth(1000.3, 1000.0, fs(), 2147483647.0));
  // The wrap falls inside the block: its second element takes n as -2147483648, not as 2147483648,
  // and the time base stays equal to the stored counter.
  EXPECT_EQ(pin.element<double>(1), oracle::sawtooth(1000.3, 1000.0, fs(), -2147483648.0));
  EXPECT_EQ(state.sampleCounter, -2147483647);

  // The other paths that move the counter must wrap too. From 2147483647, the silent block of 2
  // ends at -2147483647, and a value pin, with or without a type, one step on at the lowest value.
  const struct {
    std::int32_t flags;
    double f;
    std::int32_t after;
  } wraps[] = {{iface::PIN_F64_BLOCK, 30000.0, -2147483647},  // gate-failed block
               {iface::PIN_VALUE | iface::PIN_F64, 1000.3, INT32_LOWEST},
               {iface::PIN_VALUE, 1000.3, INT32_LOWEST}};
  for (const auto& w : wraps) {
    SCOPED_TRACE(w.flags);
    tone.frequency = w.f;
    state.sampleCounter = 2147483647;
    TestPin wrapping(w.flags, 2, 16);
    write(wrapping);
    EXPECT_EQ(state.sampleCounter, w.after);
  }
}

// Past the wrap at a quarter of the sample rate, every second position x is a negative
// half-integer, -536870911.5 first: x - floor(x + 0.5) puts it at -0.5, the start of a period,
// where rounding half away from zero would put it at +0.5, outside the range.
TEST_P(Frame, PastTheWrapAPositionOnAHalfIntegerStartsAPeriod) {
  // At a quarter of the rate x is n / 4, so the four elements sit at positions 0, 0.25, -0.5 and
  // -0.25 of the period. The sawtooth is 2a times the position, which gives 0, a/2, -a and -a/2;
  // the square is a from position 0 up and -a below it.
  const double a = 3.0;
  const struct {
    Waveform waveform;
    double expected[4];
  } cases[] = {{Waveform::sawtooth, {0.0, a / 2, -a, -a / 2}}, {Waveform::square, {a, a, -a, -a}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.waveform));
    setTone(c.waveform, fs() / 4, a);
    state.sampleCounter = INT32_LOWEST;
    TestPin pin(iface::PIN_F64_BLOCK, 4, 32);
    write(pin);
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const double n = -2147483648.0 + static_cast<double>(i);
      const double oracleValue = c.waveform == Waveform::sawtooth
                                     ? oracle::sawtooth(tone.frequency, a, fs(), n)
                                     : oracle::square(tone.frequency, a, fs(), n);
      // Holds the oracle itself to the values worked out by hand, so that an error common to
      // oracle and frame would still show.
      EXPECT_EQ(oracleValue, c.expected[i]);
      EXPECT_EQ(pin.element<double>(i), oracleValue);
    }
  }
}

// At a quarter of the rate the square gives two elements at +a and two at -a. With 32768 the
// positive side is one too large for int16 and must stop at 32767, while -32768 just fits.
TEST_P(Frame, IntegerPinsSaturate) {
  setTone(Waveform::square, 12000.0, 32768.0);
  TestPin i16(iface::PIN_STREAM | iface::PIN_I16, 4, 8);
  write(i16);
  const std::int16_t expected16[] = {32767, 32767, -32768, -32768};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(i16.element<std::int16_t>(i), expected16[i]) << i;
  }

  // 3.0e9 is beyond the int32 range on both sides, so both ends have to clamp.
  tone.amplitude = 3.0e9;
  state.sampleCounter = 0;
  TestPin i32(iface::PIN_STREAM | iface::PIN_I32, 4, 16);
  write(i32);
  const std::int32_t expected32[] = {2147483647, 2147483647, INT32_LOWEST, INT32_LOWEST};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(i32.element<std::int32_t>(i), expected32[i]) << i;
  }
}

TEST_P(Frame, TheFmWaveformModulatesThePhaseOfEveryElement) {
  // The block takes n 4321 to 4323 and the value branch n 4324, which overwrites element 0 and
  // leaves the counter at 4325.
  const double f = 440.0, a = 16384.0, fm = 31.0, index = 2.5;
  const std::int32_t start = 4321;
  setTone(Waveform::fmSine, f, a);
  tone.modFrequency = fm;
  tone.modIndex = index;
  state.sampleCounter = start;
  TestPin pin(iface::PIN_F64_BLOCK | iface::PIN_VALUE | iface::PIN_F64, 3, 3 * 8);
  write(pin);
  // Elements 1 and 2 come from the block; element 0 from the value branch that follows it.
  for (std::int32_t i = 1; i < 3; ++i) {
    EXPECT_EQ(pin.element<double>(static_cast<std::size_t>(i)),
              oracle::fmSine(f, a, fm, index, fs(), start + i));
  }
  EXPECT_EQ(pin.element<double>(0), oracle::fmSine(f, a, fm, index, fs(), start + 3));
  EXPECT_EQ(state.sampleCounter, start + 4);
}

TEST_P(Frame, EveryElementOfALongBlockFollowsItsFormula) {
  // 300 elements: every vector width with its remainder, and the sines' chunks of 128 twice over,
  // from near 0, where the FM sine's phase m I + c t is small enough that a fused multiply-add in
  // it changes elements, and from near 2^30.
  const double f = 1234.5678, a = 30000.25, fm = 77.7, index = 3.3;
  const std::uint32_t length = 300;
  tone.modFrequency = fm;
  tone.modIndex = index;
  // The lambdas capture nothing and so convert to plain function pointers, which gives the oracles
  // one signature and lets a single loop cover the waveforms.
  const struct {
    Waveform waveform;
    double (*expected)(const Tone&, double);
  } cases[] = {
      {Waveform::sine,
       [](const Tone& t, double n) {
         return oracle::plainSine(t.frequency, t.amplitude, t.sampleRate, n);
       }},
      {Waveform::fmSine,
       [](const Tone& t, double n) {
         return oracle::fmSine(t.frequency, t.amplitude, t.modFrequency, t.modIndex, t.sampleRate,
                               n);
       }},
      {Waveform::sawtooth,
       [](const Tone& t, double n) {
         return oracle::sawtooth(t.frequency, t.amplitude, t.sampleRate, n);
       }},
      {Waveform::triangle,
       [](const Tone& t, double n) {
         return oracle::triangle(t.frequency, t.amplitude, t.sampleRate, n);
       }},
      {Waveform::square,
       [](const Tone& t, double n) {
         return oracle::square(t.frequency, t.amplitude, t.sampleRate, n);
       }},
  };
  for (const auto& c : cases) {
    // The second start, 1073741701, makes the block cross 2^30 at its element 123.
    for (const std::int32_t start : {3, (1 << 30) - 123}) {
      SCOPED_TRACE(testing::Message()
                   << "waveform " << static_cast<int>(c.waveform) << " from " << start);
      setTone(c.waveform, f, a);
      state.sampleCounter = start;
      TestPin pin(iface::PIN_F64_BLOCK, length, length * 8);
      write(pin);
      // Differences are counted so that a broken formula reports one number instead of up to 300
      // failures.
      std::uint32_t differing = 0;
      for (std::uint32_t i = 0; i < length; ++i) {
        if (pin.element<double>(i) != c.expected(tone, start + static_cast<double>(i))) {
          ++differing;
        }
      }
      EXPECT_EQ(differing, 0u);
      EXPECT_TRUE(pin.markerFrom(length * 8));
    }
  }
}

// Without this the parameterized tests would have no parameter to run with. A variant that has no
// writer here is still instantiated and reports itself as skipped.
INSTANTIATE_TEST_SUITE_P(Variants, Frame, everyFrameVariant(), FrameVariantName());

// The cleared length is the element count times the widest type flagged: int16 with float at 3
// elements clears 12 bytes. Without a type flag nothing is cleared, and a count of zero or less
// clears nothing on a block pin. No writer is involved, so the test needs no variant.
TEST(ClearFrame, ClearsTheCarriedElementsOfTheWidestType) {
  const struct {
    std::int32_t flags;
    std::int32_t count;
    std::size_t bytes;
  } cases[] = {
      {iface::PIN_STREAM | iface::PIN_I16, 256, 512},
      {iface::PIN_STREAM | iface::PIN_I32, 5, 20},
      {iface::PIN_STREAM | iface::PIN_F32, 5, 20},
      {iface::PIN_STREAM | iface::PIN_F64, 5, 40},
      {iface::PIN_F64_BLOCK, 5, 40},
      {iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_I32 | iface::PIN_F32 | iface::PIN_F64, 3,
       24},
      {iface::PIN_STREAM | iface::PIN_I16 | iface::PIN_F32, 3, 12},
      {iface::PIN_STREAM, 4, 0},
      // A value pin holds one element: that one is cleared, whatever sampleCount says.
      {iface::PIN_VALUE | iface::PIN_F32, 4, 4},
      {iface::PIN_VALUE | iface::PIN_I16 | iface::PIN_F64, 4, 8},
      {iface::PIN_VALUE | iface::PIN_I16, 0, 2},
      {iface::PIN_VALUE, 4, 0},
      // With a block flag the pin carries sampleCount elements.
      {iface::PIN_VALUE | iface::PIN_STREAM | iface::PIN_I16, 4, 8},
      {iface::PIN_VALUE | iface::PIN_F64_BLOCK, 4, 32},
      {iface::PIN_STREAM | iface::PIN_I16, 0, 0},
      {iface::PIN_STREAM | iface::PIN_I16, -5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " count " << c.count);
    // The area is 512 bytes whatever the count, so clearing too much shows up in the marker; the
    // first case fills it completely.
    TestPin pin(c.flags, c.count, 512);
    clearFrame(pin.record());
    EXPECT_EQ(pin.changedPrefix(), c.bytes);
    EXPECT_TRUE(pin.markerFrom(c.bytes));
  }
}

}  // namespace
