/*
 * Loads plug-in instances against a recording host and checks what construction asks, what it
 * stores and what ending an instance leaves behind. RecordingHost answers from its own fields and
 * keeps the calls in order, so an answer has to be set before the load that reads it. Tests that
 * need the state in the middle of construction put a lambda in onCall, which sees the unfinished
 * instance at each question. Tests of the time after loading clear the recorded calls first, so
 * that construction's own questions do not count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "host/exports.h"
#include "module/plugin.h"
#include "tests/interface/interface.h"
#include "tests/support/recording_host.h"

namespace {

TEST(Construction, AsksTheThreeQuestionsInOrderWithTheBasePartInPlace) {
  RecordingHost host;
  std::vector<std::int32_t> contextSeen;
  std::vector<std::int32_t> paramSeen;
  host.onCall = [&](const HostCall& call) {
    contextSeen.push_back(call.instance->hostContext);
    paramSeen.push_back(call.instance->hostParam);
  };
  // Two unequal values, so that a swap of context and parameter would show as well as a loss.
  PlugIn* effect = host.load(-77, 123456);

  // Stops the test here on a wrong count, because the loop below indexes three calls.
  ASSERT_EQ(host.calls.size(), 3u);
  // Each row is code, p1, p2: the stream question comes twice, with p1 0 and then 1, before the
  // width question.
  const std::int32_t expected[3][3] = {{iface::CB_GET_STREAM_INFO, 0, 1},
                                       {iface::CB_GET_STREAM_INFO, 1, 1},
                                       {iface::CB_GET_SAMPLE_WIDTH, 1, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(host.calls[i].instance, effect);
    EXPECT_EQ(host.calls[i].code, expected[i][0]);
    EXPECT_EQ(host.calls[i].p1, expected[i][1]);
    EXPECT_EQ(host.calls[i].p2, expected[i][2]);
  }
  // The front entries were taken during the first question, so the base fields must be stored
  // before the host is asked anything.
  EXPECT_EQ(contextSeen.front(), -77);
  EXPECT_EQ(paramSeen.front(), 123456);
  EXPECT_EQ(effect->hostCallback, RecordingHost::callback());
  EXPECT_EQ(effect->baseFlag, 0);
  EXPECT_EQ(effect->baseWordA, 0);
  EXPECT_EQ(effect->baseWordB, 0);
  EXPECT_EQ(effect->baseWordC, 2);
}

TEST(Construction, StoresStreamAnswersAsGiven) {
  // Zero, negative and largest values must come through unchanged: construction neither clamps nor
  // rejects a stream answer.
  const std::int32_t answers[][2] = {{256, 48000}, {0, 0}, {-1, -44100}, {2147483647, 1}};
  for (const auto& answer : answers) {
    RecordingHost host;
    host.bufferLength = answer[0];
    host.sampleRate = answer[1];
    PlugIn* effect = host.load();
    EXPECT_EQ(effect->outputPin.bufferLength, answer[0]);
    EXPECT_EQ(effect->outputPin.sampleRate, answer[1]);
  }
}

// The neighbours 1 and 3, zero and a negative width all fall to the 16-bit values, so the choice
// is an exact comparison with 2 and not a range. The default amplitude follows the same choice as
// the full scale.
TEST(Construction, SampleWidthTwoAloneSelectsThe32BitFullScale) {
  const struct {
    std::int32_t width;
    double fullScale;
    double amplitude;
  } cases[] = {{2, iface::FULL_SCALE_32_BIT, iface::DEFAULT_AMPLITUDE_32_BIT},
               {0, iface::FULL_SCALE_16_BIT, iface::DEFAULT_AMPLITUDE_16_BIT},
               {1, iface::FULL_SCALE_16_BIT, iface::DEFAULT_AMPLITUDE_16_BIT},
               {3, iface::FULL_SCALE_16_BIT, iface::DEFAULT_AMPLITUDE_16_BIT},
               {-1, iface::FULL_SCALE_16_BIT, iface::DEFAULT_AMPLITUDE_16_BIT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    RecordingHost host;
    host.sampleWidth = c.width;
    PlugIn* effect = host.load();
    EXPECT_EQ(effect->fullScale, c.fullScale);
    EXPECT_EQ(effect->properties.amplitude, c.amplitude);
  }
}

TEST(Construction, NewInstanceHasTheDefaults) {
  RecordingHost host;
  PlugIn* effect = host.load();
  EXPECT_EQ(effect->properties.mute, iface::DEFAULT_MUTE);
  EXPECT_EQ(effect->properties.fmEnabled, iface::DEFAULT_FM_ENABLED);
  EXPECT_EQ(effect->properties.source, iface::DEFAULT_SOURCE);
  EXPECT_EQ(effect->properties.frequency, iface::DEFAULT_FREQUENCY);
  EXPECT_EQ(effect->properties.modFrequency, iface::DEFAULT_MOD_FREQUENCY);
  EXPECT_EQ(effect->properties.modIndex, iface::DEFAULT_MOD_INDEX);
  EXPECT_EQ(effect->frame.sampleCounter, 0);
  EXPECT_EQ(effect->properties.octave, iface::DEFAULT_OCTAVE);
  EXPECT_EQ(effect->properties.semitone, iface::DEFAULT_SEMITONE);
  EXPECT_EQ(effect->properties.cents, iface::DEFAULT_CENTS);
  // Equality treats -0.0 and 0.0 as the same, so the sign is checked separately.
  EXPECT_TRUE(std::signbit(effect->properties.cents));
  for (std::int32_t k = 0; k < iface::SOURCE_COUNT; ++k) {
    EXPECT_EQ(effect->sourceValues[k], k);
  }
}

// The instance's own fields as one of the construction questions finds them.
struct FieldsSeen {
  // Copies rather than a pointer, since later construction steps may change the fields after the
  // callback returns.
  std::int32_t bufferLength, sampleRate, mute, fmEnabled, source, sampleCounter;
  double frequency, octave, semitone, cents, modFrequency, modIndex;
  std::int32_t sourceValues[iface::SOURCE_COUNT];
};

TEST(Construction, OwnFieldsHaveTheirValuesFromTheFirstQuestionOn) {
  // A dirtied block of the instance's size, which the allocator is likely to hand out next.
  void* dirty = std::malloc(sizeof(PlugIn));
  // With this fill a field read before it is set would show as the int32 0xA5A5A5A5, which is
  // -1515870811, and not as a zero that passes by luck.
  std::memset(dirty, 0xA5, sizeof(PlugIn));
  std::free(dirty);

  RecordingHost host;
  std::vector<FieldsSeen> seen;
  // Room for the three expected records, so that push_back does not have to allocate while the
  // instance is being built.
  seen.reserve(3);
  host.onCall = [&](const HostCall& call) {
    // The call carries the base type. The unchecked downcast relies on the caller being a PlugIn
    // under construction.
    const auto& e = *static_cast<const PlugIn*>(call.instance);
    FieldsSeen fields{e.outputPin.bufferLength,
                      e.outputPin.sampleRate,
                      e.properties.mute,
                      e.properties.fmEnabled,
                      e.properties.source,
                      e.frame.sampleCounter,
                      e.properties.frequency,
                      e.properties.octave,
                      e.properties.semitone,
                      e.properties.cents,
                      e.properties.modFrequency,
                      e.properties.modIndex,
                      {}};
    // An array member cannot be initialised from another array, so it starts empty above and is
    // filled here.
    std::memcpy(fields.sourceValues, e.sourceValues, sizeof fields.sourceValues);
    seen.push_back(fields);
  };
  host.load();
  ASSERT_EQ(seen.size(), 3u);
  // Checked for the first question alone: by the later ones an answer may already have been stored
  // in these two fields.
  EXPECT_EQ(seen[0].bufferLength, 0);
  EXPECT_EQ(seen[0].sampleRate, 0);
  for (const FieldsSeen& fields : seen) {
    EXPECT_EQ(fields.mute, 0);
    EXPECT_EQ(fields.fmEnabled, 0);
    EXPECT_EQ(fields.source, iface::SRC_SINE);
    EXPECT_EQ(fields.sampleCounter, 0);
    EXPECT_EQ(fields.frequency, iface::DEFAULT_FREQUENCY);
    EXPECT_EQ(fields.octave, iface::DEFAULT_OCTAVE);
    EXPECT_EQ(fields.semitone, iface::DEFAULT_SEMITONE);
    EXPECT_EQ(fields.cents, iface::DEFAULT_CENTS);
    EXPECT_EQ(fields.modFrequency, iface::DEFAULT_MOD_FREQUENCY);
    EXPECT_EQ(fields.modIndex, iface::DEFAULT_MOD_INDEX);
    for (std::int32_t k = 0; k < iface::SOURCE_COUNT; ++k) {
      EXPECT_EQ(fields.sourceValues[k], k);
    }
  }
}

TEST(Construction, InstancesAreIndependent) {
  RecordingHost host;
  PlugIn* first = host.load(1, 1);
  // Changing the host's answer between the loads shows that each instance keeps its own: the first
  // must still hold 48000 afterwards.
  host.sampleRate = 96000;
  PlugIn* second = host.load(2, 2);
  ASSERT_NE(first, second);
  first->properties.mute = 1;
  first->frame.sampleCounter = 99;
  EXPECT_EQ(second->properties.mute, 0);
  EXPECT_EQ(second->frame.sampleCounter, 0);
  EXPECT_EQ(first->outputPin.sampleRate, 48000);
  EXPECT_EQ(second->outputPin.sampleRate, 96000);
  EXPECT_EQ(first->hostContext, 1);
  EXPECT_EQ(second->hostContext, 2);
}

TEST(Construction, ACallbackThatThrowsReachesTheCallerAndLeaksNothing) {
  RecordingHost host;
  host.onCall = [](const HostCall& call) {
    // The width question is the last of the three, so the exception leaves construction after both
    // stream questions have been answered.
    if (call.code == iface::CB_GET_SAMPLE_WIDTH) {
      throw std::runtime_error("host failure");
    }
  };
  // A leak would show under LeakSanitizer.
  EXPECT_THROW(LoadEffect(RecordingHost::callback(), 0, 0), std::runtime_error);
}

// Null gives the same 1 as a real unload, so the return value does not tell the two apart.
TEST(Destruction, UnloadOfNullReturnsOne) {
  EXPECT_EQ(UnLoadEffect(nullptr), 1);
}

TEST(Destruction, UnloadFreesTheInstanceAndReturnsOne) {
  RecordingHost host;
  ZKEffect* effect = LoadEffect(RecordingHost::callback(), 0, 0);
  ASSERT_NE(effect, nullptr);
  // Drops the three construction calls; the list being empty at the end then means that unloading
  // asks the host nothing.
  host.calls.clear();
  // A leak or double free would show under AddressSanitizer.
  EXPECT_EQ(UnLoadEffect(effect), 1);
  EXPECT_TRUE(host.calls.empty());
}

TEST(Destruction, WithoutTheFreeBitTheInstanceBecomesABareZKEffect) {
  RecordingHost host;
  ZKEffect* effect = LoadEffect(RecordingHost::callback(), 5, 6);
  ASSERT_NE(effect, nullptr);
  // Each base field a value of its own, none its default, as a host may have changed them.
  effect->baseFlag = 0xA7;
  effect->baseWordA = 0x1C1C1C1C;
  effect->baseWordB = 0x20202020;
  effect->baseWordC = 0x28282828;
  // Without the free bit the block stays allocated, so its fields can still be read and it needs a
  // second destroy to be released.
  ZKEffect* ended = effect->destroy(0);
  EXPECT_EQ(ended, effect);
  EXPECT_EQ(ended->hostCallback, RecordingHost::callback());
  EXPECT_EQ(ended->baseFlag, 0xA7);
  EXPECT_EQ(ended->hostContext, 5);
  EXPECT_EQ(ended->baseWordA, 0x1C1C1C1C);
  EXPECT_EQ(ended->baseWordB, 0x20202020);
  EXPECT_EQ(ended->hostParam, 6);
  EXPECT_EQ(ended->baseWordC, 0x28282828);
  // Slot 8 now has ZKEffect's body: it forwards code 2 with its words instead of sending 129.
  host.calls.clear();
  // An answer unlike the arguments 3 and 4 shows that the return value is the host's own.
  host.answers[iface::CB_CODE_2] = 17;
  EXPECT_EQ(ended->forwardCode2(3, 4), 17);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].code, iface::CB_CODE_2);
  EXPECT_EQ(host.calls[0].p1, 3);
  EXPECT_EQ(host.calls[0].p2, 4);
  // Releases the block that the first destroy kept. The returned address is compared but not read
  // through.
  EXPECT_EQ(ended->destroy(DESTROY_FREE_MEMORY), ended);
}

}  // namespace
