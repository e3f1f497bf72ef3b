// The bundle's presets as a host meets them: found through lilv as the plugin's related
// pset:Preset resources, loaded as LilvStates, their port values set on an instance, and the
// render measured against what each preset's name says: frequency and peak level in dBFS.
#include <gtest/gtest.h>
#include <lilv/lilv.h>
#include <lv2/presets/presets.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lv2/ports.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/lilv_session.h"
#include "tests/support/fresh_thread.h"
#include "tests/support/signal_figures.h"
#include "tests/support/urid_map.h"

namespace {

constexpr double RATE = 48000.0;
constexpr std::uint32_t BLOCK = 4096;
// 12 blocks of 4096 are 49152 samples, 1.024 s at 48 kHz.
constexpr std::uint32_t BLOCKS = 12;  // about one second

struct Expected {
  double frequency;  // Hz, 0 where the signal has none
  double peakDbfs;
  bool uniformNoise;                     // its RMS is the peak over the square root of 3
  std::optional<ControlSettings> setup;  // the module set up directly: the same bits
};

// What each preset's label promises.
const std::map<std::string, Expected>& expectations() {
  // Built once, so an iterator from one call can be compared with end() from another.
  static const std::map<std::string, Expected> table = {
      {"1 kHz reference tone, -18 dBFS", {1000.0, -18.0, false, std::nullopt}},
      {"440 Hz sine, -12 dBFS", {440.0, -12.0, false, std::nullopt}},
      {"White noise, -20 dBFS", {0.0, -20.0, true, std::nullopt}},
      {"FM bell: 440 Hz, modulation 220 Hz, index 3, -12 dBFS",
       {0.0, -12.0, false,
        ControlSettings{.frequency = 440.0f,
                        .amplitude = 0x1.013798p-2f,  // -12 dBFS, the float nearest 10^(-12/20)
                        .fm = 1.0f,
                        .modFrequency = 220.0f,
                        .modIndex = 3.0f}}},
  };
  return table;
}

// Passed through lilv's untyped user pointer to setPortValue; it owns neither object.
struct PresetTarget {
  LilvSession* session;
  HostedInstance* instance;
  int valuesSet = 0;
};

// Called by lilv once for each port value in the state. The value's type URID, the last argument,
// is not looked at: only the size is checked. A rejected value is not counted, so the caller's
// total falls short as well.
void setPortValue(const char* symbol, void* target, const void* value, std::uint32_t size,
                  std::uint32_t) {
  auto& preset = *static_cast<PresetTarget*>(target);
  const LilvPort* port = preset.session->port(symbol);
  if (port == nullptr || size != sizeof(float)) {
    ADD_FAILURE() << "preset value for " << symbol;
    return;
  }
  // The plugin is connected to this float, so the value takes effect at the next run().
  preset.instance->control(lilv_port_get_index(preset.session->plugin(), port)) =
      *static_cast<const float*>(value);
  ++preset.valuesSet;
}

// A preset without a label gives an empty string, which matches no expected name and so fails the
// test. The text is copied before its node is freed.
std::string labelOf(LilvWorld* world, const LilvNode* preset, const LilvNode* labelUri) {
  LilvNode* label = lilv_world_get(world, preset, labelUri, nullptr);
  const std::string text = label != nullptr ? lilv_node_as_string(label) : "";
  lilv_node_free(label);
  return text;
}

TEST(Presets, EachRendersWhatItsNameSays) {
  LilvSession session(QUORVANEL_LV2_URI);
  ASSERT_NE(session.plugin(), nullptr);
  UridMap urids;
  LilvNodes* presets = lilv_plugin_get_related(session.plugin(), session.uri(LV2_PRESETS__Preset));
  std::map<std::string, int> seen;
  LILV_FOREACH(nodes, i, presets) {
    const LilvNode* preset = lilv_nodes_get(presets, i);
    // Loading the world reads the bundles' manifests; the preset's own file is read here, before
    // its label and state are asked for.
    EXPECT_GE(lilv_world_load_resource(session.world(), preset), 0);  // the files it read
    const std::string label = labelOf(session.world(), preset, session.uri(LILV_NS_RDFS "label"));
    // Counted before the lookup, so that the check after the loop notices two presets sharing a
    // label.
    ++seen[label];
    const auto expected = expectations().find(label);
    if (expected == expectations().end()) {
      ADD_FAILURE() << "a preset no test expects: \"" << label << "\"";
      continue;
    }
    LilvState* state = lilv_state_new_from_world(session.world(), urids.lv2Map(), preset);
    ASSERT_NE(state, nullptr) << label;

    std::vector<float> rendered;
    // If the instance is not valid the lambda returns with nothing rendered, and the size check
    // below ends the test.
    onFreshThread([&] {
      HostedInstance instance(session, RATE, BLOCK);
      if (!instance.valid()) {
        return;
      }
      PresetTarget target{&session, &instance};
      // The values go in before the first run(), so the whole render uses the preset and no block
      // plays the defaults.
      lilv_state_emit_port_values(state, setPortValue, &target);
      EXPECT_EQ(target.valuesSet, 7) << label << ": every control input";
      for (std::uint32_t block = 0; block < BLOCKS; ++block) {
        instance.run(BLOCK);
        // Copied after every block, because run() refills the same buffer with the marker.
        rendered.insert(rendered.end(), instance.audioOut(), instance.audioOut() + BLOCK);
      }
    });
    lilv_state_free(state);
    ASSERT_EQ(rendered.size(), BLOCK * BLOCKS) << label;

    const SignalFigures figures = measureSignal(rendered, RATE);
    // 0.02 dB is about 0.23 percent of the amplitude.
    EXPECT_NEAR(dbfs(figures.peak), expected->second.peakDbfs, 0.02) << label;
    if (expected->second.frequency > 0.0) {
      // The tolerance is relative: 0.1 Hz at 1000 Hz, 0.044 Hz at 440 Hz.
      EXPECT_NEAR(figures.frequency, expected->second.frequency, 1e-4 * expected->second.frequency)
          << label;
    }
    if (expected->second.uniformNoise) {
      // Uniform noise has an RMS of about 0.577 of its peak, whatever its level.
      EXPECT_NEAR(figures.rms / figures.peak, 1.0 / std::sqrt(3.0), 0.01) << label;
    }
    if (expected->second.setup) {
      std::vector<float> reference;
      // The module gets the same rate, block length and block count as the plugin, since the two
      // renders are compared sample by sample with no tolerance.
      onFreshThread([&] {
        ReferenceModule module(static_cast<std::int32_t>(RATE), BLOCK);
        module.apply(*expected->second.setup);
        for (std::uint32_t block = 0; block < BLOCKS; ++block) {
          const std::vector<float>& out = module.process(BLOCK);
          reference.insert(reference.end(), out.begin(), out.end());
        }
      });
      EXPECT_TRUE(rendered == reference) << label << ": not the module's output for its setup";
    }
  }
  lilv_nodes_free(presets);
  // Looking up a label that never came up yields 0, so a missing preset fails here just as a
  // duplicate, with 2, does.
  for (const auto& [label, expected] : expectations()) {
    EXPECT_EQ(seen[label], 1) << "preset \"" << label << "\"";
  }
}

}  // namespace
