// What instantiate() takes from the host, through the tests' own host on dlopen: the sample rate,
// by the one rule docs/lv2.md states (a whole number of hertz from 1 to 2^31 - 1, anything else
// refused, and the refusal logged through lilv with the host's log:log), and the block length
// offered through opts:options, which reaches the module's pin description as the options
// interface reports it.
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/log/log.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lv2/ports.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/dlopen_bundle.h"
#include "tests/lv2/lilv_session.h"
#include "tests/support/recording_log.h"
#include "tests/support/urid_map.h"

namespace {

constexpr std::uint32_t BLOCK = 256;

TEST(SampleRate, IsTakenOnlyAsAWholeNumberOfHertzWithinTheModulesRange) {
  struct Row {
    double rate;
    bool taken;
  };
  const Row rows[] = {
      {0.6, false},
      {1.4, false},
      {44100.0, true},
      {44100.5, false},
      {2147483648.0, false},  // 2^31
      {1.0, true},
      {2147483647.0, true},
      {0.0, false},
      {-48000.0, false},
      {48000.0 - 1.0 / 1024.0, false},
      {std::numeric_limits<double>::quiet_NaN(), false},
      {std::numeric_limits<double>::infinity(), false},
  };
  DlopenBundle plugin;
  ASSERT_NE(plugin.descriptor(), nullptr);
  const LV2_Descriptor& lv2 = *plugin.descriptor();
  for (const Row& row : rows) {
    LV2_Handle instance = plugin.instantiate(row.rate);
    EXPECT_EQ(instance != nullptr, row.taken) << row.rate;
    if (instance == nullptr) {
      continue;
    }
    // A saw tooth at the rate as given, against the module at that whole rate.
    std::vector<float> out(BLOCK);
    float source = 1.0f, frequency = 1234.5f;
    lv2.connect_port(instance, PORT_OUT, out.data());
    lv2.connect_port(instance, PORT_SOURCE, &source);
    lv2.connect_port(instance, PORT_FREQUENCY, &frequency);
    lv2.activate(instance);
    lv2.run(instance, BLOCK);
    ReferenceModule module(static_cast<std::int32_t>(row.rate), BLOCK);
    module.apply(ControlSettings{.source = source, .frequency = frequency});
    const std::vector<float>& expected = module.process(BLOCK);
    for (std::uint32_t i = 0; i < BLOCK; ++i) {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]), std::bit_cast<std::uint32_t>(expected[i]))
          << row.rate << " element " << i;
    }
  }
}

// A refusal says why in the host's log: one error message naming the rate as the host gave it,
// through the log:log that lilv passes on beside the host's urid:map. A rate taken logs nothing.
TEST(SampleRate, ARefusalIsLoggedThroughTheHostsLog) {
  struct Row {
    double rate;
    const char* logged;  // null: taken, nothing logged
  };
  const Row rows[] = {
      {44100.5, "sample rate 44100.5 Hz: not a whole number of hertz from 1 to 2147483647"},
      {0.6, "sample rate 0.6 Hz"},
      {44100.0000001, "sample rate 44100.0000001 Hz"},
      {2147483648.0, "sample rate 2147483648 Hz"},
      {std::numeric_limits<double>::quiet_NaN(), "sample rate nan Hz"},
      {44100.0, nullptr},
  };
  LilvSession session(QUORVANEL_LV2_URI);
  ASSERT_NE(session.plugin(), nullptr);
  for (const Row& row : rows) {
    UridMap urids;
    RecordingLog log;
    const LV2_Feature* features[] = {urids.feature(), log.feature(), nullptr};
    LilvInstance* instance = lilv_plugin_instantiate(session.plugin(), row.rate, features);
    EXPECT_EQ(instance == nullptr, row.logged != nullptr) << row.rate;
    if (instance != nullptr) {
      lilv_instance_free(instance);
    }
    if (row.logged == nullptr) {
      EXPECT_TRUE(log.messages().empty()) << row.rate;
      continue;
    }
    ASSERT_EQ(log.messages().size(), 1u) << row.rate;
    const LoggedMessage& message = log.messages().front();
    EXPECT_EQ(message.type, urids.map(LV2_LOG__Error)) << row.rate;
    EXPECT_NE(message.text.find(row.logged), std::string::npos) << message.text;
    EXPECT_EQ(message.text.back(), '\n') << message.text;
  }

  // Without the host's map a message has no type to carry: the log is not called.
  RecordingLog log;
  const LV2_Feature* logAlone[] = {log.feature(), nullptr};
  EXPECT_EQ(lilv_plugin_instantiate(session.plugin(), 44100.5, logAlone), nullptr);
  EXPECT_TRUE(log.messages().empty());
}

// The block length the module's pin describes, as options get() reports it.
std::int32_t reportedBlockLength(DlopenBundle& plugin, LV2_Handle instance) {
  const LV2_Options_Interface* options = plugin.optionsInterface();
  if (options == nullptr) {
    ADD_FAILURE() << "no options interface";
    return 0;
  }
  LV2_Options_Option query[] = {
      {LV2_OPTIONS_INSTANCE, 0, plugin.urids().map(LV2_BUF_SIZE__nominalBlockLength), 0, 0,
       nullptr},
      {}};
  EXPECT_EQ(options->get(instance, query), static_cast<std::uint32_t>(LV2_OPTIONS_SUCCESS));
  if (query[0].value == nullptr || query[0].type != plugin.urids().map(LV2_ATOM__Int) ||
      query[0].size != sizeof(std::int32_t)) {
    ADD_FAILURE() << "get() gave no atom:Int";
    return 0;
  }
  return *static_cast<const std::int32_t*>(query[0].value);
}

TEST(BlockLength, OfferedThroughOptionsReachesTheModulesPinDescription) {
  const std::int32_t length256 = 256, length300 = 300, length512 = 512, length1000 = 1000,
                     length8192 = 8192, zero = 0;
  const float asFloat = 512.0f;
  DlopenBundle plugin;
  ASSERT_NE(plugin.descriptor(), nullptr);
  const LV2_URID atomFloat = plugin.urids().map(LV2_ATOM__Float);
  LV2_Options_Option floatNominal = plugin.intOption(LV2_BUF_SIZE__nominalBlockLength, length512);
  floatNominal.type = atomFloat;
  floatNominal.value = &asFloat;
  // The block length of another context than the instance's: of a port, or of a resource.
  LV2_Options_Option portNominal = plugin.intOption(LV2_BUF_SIZE__nominalBlockLength, length512);
  portNominal.context = LV2_OPTIONS_PORT;
  LV2_Options_Option resourceMaximum = plugin.intOption(LV2_BUF_SIZE__maxBlockLength, length1000);
  resourceMaximum.context = LV2_OPTIONS_RESOURCE;
  struct Row {
    const char* what;
    std::vector<LV2_Options_Option> options;
    std::int32_t described;
  };
  const Row rows[] = {
      {"no block length offered", {}, 4096},
      {"nominal", {plugin.intOption(LV2_BUF_SIZE__nominalBlockLength, length512)}, 512},
      {"maximum", {plugin.intOption(LV2_BUF_SIZE__maxBlockLength, length1000)}, 1000},
      {"nominal beside maximum",
       {plugin.intOption(LV2_BUF_SIZE__maxBlockLength, length8192),
        plugin.intOption(LV2_BUF_SIZE__nominalBlockLength, length256)},
       256},
      {"nominal 0 beside maximum",
       {plugin.intOption(LV2_BUF_SIZE__nominalBlockLength, zero),
        plugin.intOption(LV2_BUF_SIZE__maxBlockLength, length300)},
       300},
      {"nominal as a float", {floatNominal}, 4096},
      {"nominal of a port", {portNominal}, 4096},
      {"maximum of a resource", {resourceMaximum}, 4096},
      {"nominal of a port beside the instance's maximum",
       {portNominal, plugin.intOption(LV2_BUF_SIZE__maxBlockLength, length8192)},
       8192},
  };
  for (const Row& row : rows) {
    LV2_Handle instance = plugin.instantiate(48000.0, row.options);
    ASSERT_NE(instance, nullptr) << row.what;
    EXPECT_EQ(reportedBlockLength(plugin, instance), row.described) << row.what;
  }

  // A new length set through the options interface reaches the module too.
  LV2_Handle instance = plugin.instantiate(48000.0, {});
  ASSERT_NE(instance, nullptr);
  const LV2_Options_Option change[] = {
      plugin.intOption(LV2_BUF_SIZE__nominalBlockLength, length300), {}};
  EXPECT_EQ(plugin.optionsInterface()->set(instance, change),
            static_cast<std::uint32_t>(LV2_OPTIONS_SUCCESS));
  EXPECT_EQ(reportedBlockLength(plugin, instance), 300);

  // One of another context is not the instance's: refused as a key it does not know, the length
  // kept.
  for (const LV2_Options_Option& other : {portNominal, resourceMaximum}) {
    const LV2_Options_Option elsewhere[] = {other, {}};
    EXPECT_EQ(plugin.optionsInterface()->set(instance, elsewhere),
              static_cast<std::uint32_t>(LV2_OPTIONS_ERR_BAD_KEY));
    EXPECT_EQ(reportedBlockLength(plugin, instance), 300);
  }
  // Nor does get() answer for another context.
  LV2_Options_Option query[] = {portNominal, {}};
  query[0].value = nullptr;
  EXPECT_EQ(plugin.optionsInterface()->get(instance, query),
            static_cast<std::uint32_t>(LV2_OPTIONS_ERR_BAD_KEY));
  EXPECT_EQ(query[0].value, nullptr);
}

}  // namespace
