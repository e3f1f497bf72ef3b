// The plugin in a host of the tests' own on dlopen, which connects ports late, writes values in
// place and moves a port to new storage: every connected control is honoured at the next block,
// bit for bit as the module gives the same settings through the substitute host. A port the
// plugin does not have changes nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lv2/ports.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/dlopen_bundle.h"
#include "tests/lv2/lilv_session.h"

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

// One instance with every port of the plugin connected to storage of its own: a saw tooth at
// 1 kHz, half scale.
struct ConnectedInstance {
  ConnectedInstance(DlopenBundle& plugin, std::uint32_t ports)
      : lv2(*plugin.descriptor()), handle(plugin.instantiate(48000.0)), storage(ports) {
    storage[PORT_SOURCE] = 1.0f;
    storage[PORT_FREQUENCY] = 1000.0f;
    storage[PORT_AMPLITUDE] = 0.5f;
    storage[PORT_MOD_FREQUENCY] = 10.0f;
    storage[PORT_MOD_INDEX] = 10.0f;
    storage[PORT_ENABLED] = 1.0f;
    if (handle == nullptr) {
      return;
    }
    for (std::uint32_t port = 0; port < ports; ++port) {
      lv2.connect_port(handle, port, port == PORT_OUT ? out.data() : &storage[port]);
    }
    lv2.activate(handle);
  }
  void run() { lv2.run(handle, BLOCK); }

  const LV2_Descriptor& lv2;
  LV2_Handle handle;
  std::vector<float> storage;
  std::vector<float> out = std::vector<float>(BLOCK);
};

std::vector<std::uint32_t> bitsOf(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (const float v : values) {
    bits.push_back(std::bit_cast<std::uint32_t>(v));
  }
  return bits;
}

// A host that connects an index past the plugin's last port (the Turtle's count, read by lilv)
// changes nothing: the output and the pitch outputs stay bit for bit those of an instance never
// told of it, and the storage offered is never written. In the sanitizer build, where the
// standard library checks its array indices, a write one pointer past the ports aborts.
TEST(Connections, APortPastTheLastChangesNothing) {
  LilvSession session(QUORVANEL_LV2_URI);
  ASSERT_NE(session.plugin(), nullptr);
  const std::uint32_t ports = lilv_plugin_get_num_ports(session.plugin());
  ASSERT_GT(ports, PORT_OUT);
  DlopenBundle plugin;
  ASSERT_NE(plugin.descriptor(), nullptr);
  constexpr std::uint32_t LAST = std::numeric_limits<std::uint32_t>::max();
  for (const std::uint32_t beyond : {ports, ports + 1, LAST / 2, LAST}) {
    ConnectedInstance told(plugin, ports);
    ConnectedInstance untold(plugin, ports);
    ASSERT_NE(told.handle, nullptr);
    ASSERT_NE(untold.handle, nullptr);
    float offered[2] = {12345.0f, 12345.0f};
    for (int block = 0; block < 3; ++block) {
      // Connected to storage, then to null, then to storage again, before the blocks.
      told.lv2.connect_port(told.handle, beyond, block == 1 ? nullptr : &offered[block % 2]);
      told.run();
      untold.run();
      EXPECT_EQ(bitsOf(told.out), bitsOf(untold.out)) << "port " << beyond << ", block " << block;
      EXPECT_EQ(bitsOf(told.storage), bitsOf(untold.storage))
          << "port " << beyond << ", block " << block << ": controls or pitch outputs";
    }
    EXPECT_EQ(offered[0], 12345.0f) << "port " << beyond;
    EXPECT_EQ(offered[1], 12345.0f) << "port " << beyond;
  }
}

}  // namespace
