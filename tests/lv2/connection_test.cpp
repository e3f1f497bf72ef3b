// The plugin in a host of the tests' own on dlopen, which connects ports late, writes values in
// place and moves a port to new storage: every connected control is honoured at the next block,
// bit for bit as the module gives the same settings through the substitute host.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "lv2/ports.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/dlopen_bundle.h"

namespace {

constexpr std::uint32_t BLOCK = 64;

enum class Act {
  connect,  // the port to this storage slot, which first gets the value
  write,    // the value into the slot, the port's connection unchanged
};

struct Action {
  Act act;
  std::uint32_t port;
  int slot;
  float value;
};

struct Block {
  std::vector<Action> actions;  // before the block
  ControlSettings reference;    // the module's settings for the block
};

struct Scenario {
  const char* name;
  std::vector<Block> blocks;
};

using S = ControlSettings;

std::vector<Scenario> scenarios() {
  return {
      {"amplitude connected late at 0",
       {{{}, S{}},
        {{{Act::connect, PORT_AMPLITUDE, 0, 0.0f}}, S{.amplitude = 0.0f}},
        {{}, S{.amplitude = 0.0f}}}},
      {"amplitude connected late at 0.25",
       {{{}, S{}}, {{{Act::connect, PORT_AMPLITUDE, 0, 0.25f}}, S{.amplitude = 0.25f}}}},
      {"enabled connected late at 0",
       {{{}, S{}}, {{{Act::connect, PORT_ENABLED, 0, 0.0f}}, S{.enabled = 0.0f}}}},
      {"frequency connected late at 0",
       {{{}, S{}}, {{{Act::connect, PORT_FREQUENCY, 0, 0.0f}}, S{.frequency = 0.0f}}}},
      {"source connected late at square",
       {{{}, S{}}, {{{Act::connect, PORT_SOURCE, 0, 3.0f}}, S{.source = 3.0f}}}},
      {"value changed in place",
       {{{{Act::connect, PORT_AMPLITUDE, 0, 0.5f}}, S{}},
        {{{Act::write, PORT_AMPLITUDE, 0, 0.3f}}, S{.amplitude = 0.3f}}}},
      {"port reconnected to new storage",
       {{{{Act::connect, PORT_AMPLITUDE, 0, 0.5f}}, S{}},
        {{{Act::connect, PORT_AMPLITUDE, 1, 0.125f}}, S{.amplitude = 0.125f}},
        {{{Act::write, PORT_AMPLITUDE, 0, 0.9f}}, S{.amplitude = 0.125f}}}},
      // The module refuses modulation edits while FM is off; once FM is on, the output is that of
      // an instance set up directly with this FM.
      {"modulation set while FM is off, then FM on",
       {{{{Act::connect, PORT_FM, 0, 0.0f},
          {Act::connect, PORT_MOD_FREQUENCY, 0, 40.0f},
          {Act::connect, PORT_MOD_INDEX, 0, 2.0f}},
         S{}},
        {{{Act::write, PORT_FM, 0, 1.0f}},
         S{.fm = 1.0f, .modFrequency = 40.0f, .modIndex = 2.0f}}}},
  };
}

// The first difference between the plugin's blocks and the module's, or "".
std::string firstDifference(const Scenario& scenario) {
  DlopenBundle plugin;
  if (plugin.descriptor() == nullptr) {
    return "no plugin";
  }
  const LV2_Descriptor& lv2 = *plugin.descriptor();
  LV2_Handle instance = plugin.instantiate(48000.0);
  if (instance == nullptr) {
    return "no instance";
  }
  std::vector<float> out(BLOCK);
  float storage[PORT_COUNT][2] = {};
  lv2.connect_port(instance, PORT_OUT, out.data());
  lv2.activate(instance);
  ReferenceModule module(48000, BLOCK);

  for (std::size_t b = 0; b < scenario.blocks.size(); ++b) {
    const Block& block = scenario.blocks[b];
    for (const Action& action : block.actions) {
      storage[action.port][action.slot] = action.value;
      if (action.act == Act::connect) {
        lv2.connect_port(instance, action.port, &storage[action.port][action.slot]);
      }
    }
    lv2.run(instance, BLOCK);
    module.apply(block.reference);
    const std::vector<float>& expected = module.process(BLOCK);
    for (std::uint32_t i = 0; i < BLOCK; ++i) {
      if (std::bit_cast<std::uint32_t>(out[i]) != std::bit_cast<std::uint32_t>(expected[i])) {
        return "block " + std::to_string(b) + " element " + std::to_string(i) + ": plugin " +
               std::to_string(out[i]) + ", module " + std::to_string(expected[i]);
      }
    }
  }
  return "";
}

TEST(Connections, EveryConnectedControlIsHonouredAtTheNextBlock) {
  for (const Scenario& scenario : scenarios()) {
    EXPECT_EQ(firstDifference(scenario), "") << scenario.name;
  }
}

}  // namespace
