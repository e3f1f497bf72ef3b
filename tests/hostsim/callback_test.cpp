// The callback as a module meets it: a small module of the test's own, built on ZKEffect, that
// asks the construction questions, sends codes this host does not know and the codes 129 and 130.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "host/pin_info.h"
#include "hostsim/host_context.h"
#include "hostsim/substitute_host.h"
#include "tests/hostsim/module_path.h"
#include "tests/interface/interface.h"

namespace {

// What the host answered, in the order the module asked. It is global because the module writes it
// from inside its constructor; the tests that read it clear it first.
std::vector<std::int32_t> answers;
HostContextWords wordsAtFirstCall{};

// Puts its questions at two moments: three during construction, when the host has only just handed
// over its callback, and six more when asked to declare its properties. It declares none, so the
// host's sheet stays empty.
class ProbeModule : public ZKEffect {
 public:
  ProbeModule(HostCallback callback, std::int32_t context, std::int32_t param)
      : ZKEffect(callback, context, param) {
    // Taken before the first callHost, which shows that the base part has already stored both
    // words by then.
    wordsAtFirstCall = {hostContext, hostParam};
    answers.push_back(callHost(iface::CB_GET_STREAM_INFO, iface::STREAM_INFO_BUFFER_LENGTH, 1));
    answers.push_back(callHost(iface::CB_GET_STREAM_INFO, iface::STREAM_INFO_SAMPLE_RATE, 1));
    answers.push_back(callHost(iface::CB_GET_SAMPLE_WIDTH, iface::SAMPLE_WIDTH_OUTPUT, 0));
  }

  std::int32_t ZK_STDCALL getPinInfo(std::int32_t, std::int32_t, PinInfo* info) override {
    info->formatFlags = iface::PIN_F64_BLOCK;
    return 1;
  }
  // Sends the proposal straight back to the host through the callback, while the host's own call
  // is still running.
  std::int32_t ZK_STDCALL requestPinType(std::int32_t, std::int32_t, PinRecord* proposal) override {
    callHost(iface::CB_SET_PIN_TYPE, 0, reinterpret_cast<std::intptr_t>(proposal));
    return 0;
  }
  void ZK_STDCALL declareProperties() override {
    // 99 and -1 are the two codes the host is expected to count as unknown.
    answers.push_back(callHost(99, 0, 0));
    answers.push_back(callHost(-1, 0, 0));
    answers.push_back(sendCode129());
    answers.push_back(sendCode130());
    answers.push_back(forwardCode2(5, 6));
    answers.push_back(callHost(iface::CB_PROPERTY_CHANGED, 77, 0));  // an id never declared
  }
};

// ZKEffect's slot 0 frees the instance's block with free(), so the block comes from malloc.
ZKEffect* ZK_STDCALL loadProbe(HostCallback callback, std::int32_t context, std::int32_t param) {
  // Placement new builds the object in a block from malloc, so that the matching release is free()
  // and not delete.
  return new (std::malloc(sizeof(ProbeModule))) ProbeModule(callback, context, param);
}
std::int32_t ZK_STDCALL unloadProbe(ZKEffect* effect) {
  effect->destroy(DESTROY_FREE_MEMORY);
  return 1;
}
// Leaves the name and the defaults as the host passed them in.
void ZK_STDCALL probeDefaults(char*, std::int32_t*, DefaultProps*) {}

TEST(Callback, FindsItsHostThroughTheBasePartAndAnswersEveryCode) {
  answers.clear();
  const SubstituteHost host(ModuleExports{loadProbe, unloadProbe, probeDefaults},
                            HostSettings{333, 22050, 24});
  const HostContextWords expected = splitHostAddress(&host);
  EXPECT_EQ(wordsAtFirstCall.context, expected.context);
  EXPECT_EQ(wordsAtFirstCall.param, expected.param);
  EXPECT_EQ(joinHostAddress(expected.context, expected.param), &host);
  // In order: buffer length 333, sample rate 22050 and 2 for the width at 24 bits, from the
  // constructor; then 0 for 99, -1, 129, 130, forwardCode2 and the undeclared id.
  EXPECT_EQ(answers, (std::vector<std::int32_t>{333, 22050, 2, 0, 0, 0, 0, 0, 0}));
  // Only 99 and -1 count; a property id that was never declared comes with a known code.
  EXPECT_EQ(host.unknownCodeCount(), 2);
  EXPECT_TRUE(host.sheet().properties().empty());
}

TEST(Callback, SixteenBitsAreNotAnsweredWithTheWideWidth) {
  answers.clear();
  const SubstituteHost host(ModuleExports{loadProbe, unloadProbe, probeDefaults}, HostSettings{});
  // Stops the test before the index below could run past the end. Entry 2 is the constructor's
  // third question, the sample width.
  ASSERT_GE(answers.size(), 3u);
  EXPECT_NE(answers[2], iface::SAMPLE_WIDTH_32_BIT);
}

TEST(Callback, TheRealModuleSendsOnlyCodesTheHostKnows) {
  SubstituteHost host(modulePath, HostSettings{});
  EXPECT_EQ(host.effect().forwardCode2(1, 2), 0);  // sends 129
  EXPECT_EQ(host.effect().forwardCode3(1, 2), 0);  // sends 130
  // Changing the source makes the module report property updates, so those codes are covered by
  // the count as well.
  std::int32_t noise = iface::SRC_NOISE;
  host.trySet(iface::PROP_SOURCE, &noise);
  EXPECT_EQ(host.unknownCodeCount(), 0);
}

}  // namespace
