// The installed plugin, run by the lilv test host, against the module driven through the
// substitute host with the same settings: the same 32-bit floats, bit for bit, at every block
// length, and the module's pitch triple on the pitch outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "lv2/ports.h"
#include "tests/interface/interface.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/lilv_session.h"
#include "tests/support/fresh_thread.h"

namespace {

constexpr std::uint32_t BLOCK_LENGTHS[] = {1, 17, 256, 4096};
constexpr std::uint32_t MAX_BLOCK = 4096;
// Each phase of a case renders this many elements, cut into blocks of the length under test.
constexpr std::uint32_t PHASE_ELEMENTS = 4096;

constexpr float SINE = 0.0f, SAW = 1.0f, TRIANGLE = 2.0f, SQUARE = 3.0f, NOISE = 4.0f;

struct RenderCase {
  std::string name;
  double sampleRate;
  std::vector<ControlSettings> phases;  // the controls, changed between phases
};

std::vector<RenderCase> renderCases() {
  using S = ControlSettings;
  return {
      {"defaults", 48000.0, {S{}}},
      {"square_1khz_quarter",
       48000.0,
       {S{.source = SQUARE, .frequency = 1000.0f, .amplitude = 0.25f}}},
      {"saw_triangle_noise",
       44100.0,
       {S{.source = SAW, .frequency = 1234.5f}, S{.source = TRIANGLE, .frequency = 1234.5f},
        S{.source = NOISE, .amplitude = 1.0f}}},
      {"fm_sine",
       48000.0,
       {S{.fm = 1.0f, .modFrequency = 5.5f, .modIndex = 3.0f},
        S{.fm = 1.0f, .modFrequency = 220.0f, .modIndex = 0.5f}}},
      // Frequency is not editable while noise plays, nor FM while the source is not the sine, nor
      // modulation while FM is off: such settings wait, and take effect once editable.
      {"disabled_controls_wait",
       48000.0,
       {S{.fm = 1.0f}, S{.source = SAW, .fm = 1.0f},
        S{.source = NOISE, .frequency = 3000.0f, .fm = 1.0f},
        S{.source = SINE, .frequency = 3000.0f, .fm = 1.0f},
        S{.frequency = 3000.0f, .modFrequency = 40.0f},
        S{.frequency = 3000.0f, .fm = 1.0f, .modFrequency = 40.0f}}},
      {"disabled_mutes", 48000.0, {S{}, S{.enabled = 0.0f}, S{}}},
      // At half the sample rate the module's Nyquist gate silences the square.
      {"nyquist_gate",
       22050.0,
       {S{.source = SQUARE, .frequency = 11025.0f}, S{.source = SQUARE, .frequency = 11024.0f}}},
  };
}

// What the plugin renders for a case: its blocks, the pitch outputs after each phase, and what
// went wrong, if anything.
struct BundleRender {
  std::vector<std::vector<float>> blocks;
  std::vector<std::vector<float>> pitch;
  std::string failure;
};

// The case through the lilv host on a fresh thread.
BundleRender renderThroughBundle(const RenderCase& renderCase, std::uint32_t blockLength) {
  BundleRender render;
  onFreshThread([&] {
    LilvSession session(QUORVANEL_LV2_URI);
    HostedInstance instance(session, renderCase.sampleRate, MAX_BLOCK);
    if (!instance.valid()) {
      render.failure = "no instance";
      return;
    }
    for (const ControlSettings& phase : renderCase.phases) {
      setControls(instance, phase);
      for (std::uint32_t done = 0; done < PHASE_ELEMENTS; done += blockLength) {
        const std::uint32_t count = std::min(blockLength, PHASE_ELEMENTS - done);
        instance.run(count);
        if (!instance.guardIntact(count)) {
          render.failure = "the plugin wrote past the block";
        }
        render.blocks.emplace_back(instance.audioOut(), instance.audioOut() + count);
      }
      render.pitch.push_back({instance.control(PORT_OCTAVE), instance.control(PORT_SEMITONE),
                              instance.control(PORT_CENTS)});
    }
  });
  return render;
}

// Renders the case through both hosts on fresh threads and reports the first difference.
std::string firstDifference(const RenderCase& renderCase, std::uint32_t blockLength) {
  std::vector<std::vector<float>> reference;
  std::vector<std::vector<float>> referencePitch;
  const BundleRender bundleRender = renderThroughBundle(renderCase, blockLength);
  const std::vector<std::vector<float>>& plugin = bundleRender.blocks;
  const std::vector<std::vector<float>>& pluginPitch = bundleRender.pitch;
  const std::string& failure = bundleRender.failure;

  onFreshThread([&] {
    ReferenceModule module(static_cast<std::int32_t>(renderCase.sampleRate), MAX_BLOCK);
    for (const ControlSettings& phase : renderCase.phases) {
      module.apply(phase);
      for (std::uint32_t done = 0; done < PHASE_ELEMENTS; done += blockLength) {
        const std::uint32_t count = std::min(blockLength, PHASE_ELEMENTS - done);
        reference.push_back(module.process(static_cast<std::int32_t>(count)));
      }
      double triple[3];
      module.readPitch(triple);
      referencePitch.push_back({static_cast<float>(triple[0]), static_cast<float>(triple[1]),
                                static_cast<float>(triple[2])});
    }
  });
  if (!failure.empty()) {
    return failure;
  }
  for (std::size_t block = 0; block < reference.size(); ++block) {
    for (std::size_t i = 0; i < reference[block].size(); ++i) {
      if (std::bit_cast<std::uint32_t>(plugin[block][i]) !=
          std::bit_cast<std::uint32_t>(reference[block][i])) {
        return "block " + std::to_string(block) + " element " + std::to_string(i) + ": plugin " +
               std::to_string(plugin[block][i]) + ", module " + std::to_string(reference[block][i]);
      }
    }
  }
  for (std::size_t phase = 0; phase < referencePitch.size(); ++phase) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (std::bit_cast<std::uint32_t>(pluginPitch[phase][k]) !=
          std::bit_cast<std::uint32_t>(referencePitch[phase][k])) {
        return "phase " + std::to_string(phase) + " pitch output " + std::to_string(k) + ": " +
               std::to_string(pluginPitch[phase][k]) + ", module " +
               std::to_string(referencePitch[phase][k]);
      }
    }
  }
  return "";
}

class RenderTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RenderTest, OutputAndPitchEqualTheModulesThroughTheSubstituteHost) {
  for (const RenderCase& renderCase : renderCases()) {
    EXPECT_EQ(firstDifference(renderCase, GetParam()), "") << renderCase.name;
  }
}

INSTANTIATE_TEST_SUITE_P(BlockLengths, RenderTest, testing::ValuesIn(BLOCK_LENGTHS));

// The native build writes the plugin's renders of every case, at blocks of 17, with the pitch
// outputs, to one file; a cross build (AArch64 under qemu) renders its own bundle and compares
// float for float. Where the native file is missing, the comparison is skipped, or fails under
// QUORVANEL_REQUIRE_NATIVE_RENDER (the test command).
TEST(NativeBundleRender, IsTheSameOnEveryBuild) {
  std::vector<float> floats;
  for (const RenderCase& renderCase : renderCases()) {
    const BundleRender render = renderThroughBundle(renderCase, 17);
    ASSERT_EQ(render.failure, "") << renderCase.name;
    for (const auto* part : {&render.blocks, &render.pitch}) {
      for (const std::vector<float>& values : *part) {
        floats.insert(floats.end(), values.begin(), values.end());
      }
    }
  }
  const std::size_t bytes = floats.size() * sizeof(float);
#if defined(QUORVANEL_LV2_WRITE_NATIVE_RENDER)
  std::ofstream out(QUORVANEL_LV2_NATIVE_RENDER, std::ios::binary);
  out.write(reinterpret_cast<const char*>(floats.data()), static_cast<std::streamsize>(bytes));
  out.close();
  ASSERT_TRUE(out) << "cannot write " << QUORVANEL_LV2_NATIVE_RENDER;
#else
  std::ifstream in(QUORVANEL_LV2_NATIVE_RENDER, std::ios::binary);
  if (!in) {
    const char* what = QUORVANEL_LV2_NATIVE_RENDER
        ": no native render; write it with: cmake --preset native && cmake --build --preset native "
        "&& ctest --preset native -R lv2_";
    if (std::getenv("QUORVANEL_REQUIRE_NATIVE_RENDER") != nullptr) {
      FAIL() << what;
    }
    GTEST_SKIP() << what;
  }
  std::vector<float> native(floats.size());
  in.read(reinterpret_cast<char*>(native.data()), static_cast<std::streamsize>(bytes));
  ASSERT_EQ(in.gcount(), static_cast<std::streamsize>(bytes)) << "the native render is shorter";
  ASSERT_EQ(in.peek(), std::char_traits<char>::eof()) << "the native render is longer";
  std::size_t differing = 0;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    if (std::bit_cast<std::uint32_t>(floats[i]) != std::bit_cast<std::uint32_t>(native[i]) &&
        ++differing <= 5) {
      ADD_FAILURE() << "float " << i << ": " << floats[i] << ", native " << native[i];
    }
  }
  EXPECT_EQ(differing, 0u) << "of " << floats.size();
#endif
}

// The plugin's output for one setting, rendered on a fresh thread in blocks of 256.
std::vector<float> renderBundle(const ControlSettings& settings) {
  std::vector<float> out;
  onFreshThread([&] {
    LilvSession session(QUORVANEL_LV2_URI);
    HostedInstance instance(session, 48000.0, MAX_BLOCK);
    if (!instance.valid()) {
      return;
    }
    setControls(instance, settings);
    for (int block = 0; block < 4; ++block) {
      instance.run(256);
      out.insert(out.end(), instance.audioOut(), instance.audioOut() + 256);
    }
  });
  return out;
}

// A host may send values beyond a port's range. The module would store a source outside its list
// and then leave the output unwritten, and would take a NaN frequency as it stands: the plugin
// holds the source to the list and ignores a number that is not finite.
TEST(ControlsBeyondTheirRange, AreHeldToTheModulesValues) {
  using S = ControlSettings;
  struct Row {
    const char* what;
    ControlSettings sent, meant;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Row rows[] = {
      {"source 9", S{.source = 9.0f, .amplitude = 1.0f}, S{.source = NOISE, .amplitude = 1.0f}},
      {"source -3", S{.source = -3.0f}, S{.source = SINE}},
      {"source 2.6", S{.source = 2.6f}, S{.source = SQUARE}},
      {"frequency NaN", S{.frequency = nan}, S{}},
      {"amplitude NaN", S{.source = SAW, .amplitude = nan}, S{.source = SAW}},
  };
  for (const Row& row : rows) {
    const std::vector<float> sent = renderBundle(row.sent);
    ASSERT_EQ(sent.size(), 1024u) << row.what;
    EXPECT_EQ(std::count(sent.begin(), sent.end(), HostedInstance::OUTPUT_MARKER), 0) << row.what;
    EXPECT_EQ(sent, renderBundle(row.meant)) << row.what;
  }
}

// The bound that the installed quorvanel.ttl declares for a port, as the double it writes.
double declaredBound(const char* symbol, bool maximum) {
  LilvSession session(QUORVANEL_LV2_URI);
  LilvNode *minimumNode = nullptr, *maximumNode = nullptr;
  lilv_port_get_range(session.plugin(), session.port(symbol), nullptr, &minimumNode, &maximumNode);
  const LilvNode* bound = maximum ? maximumNode : minimumNode;
  const double value = bound != nullptr ? std::strtod(lilv_node_as_string(bound), nullptr) : -1.0;
  lilv_node_free(minimumNode);
  lilv_node_free(maximumNode);
  return value;
}

// A host may send a number beyond a port's declared range: automation past a slider's end, a typed
// value. The plugin renders the declared bound, as the module renders that bound, bit for bit:
// amplitude 2 is full scale, not +6 dBFS.
TEST(NumberControlsBeyondTheirDeclaredRange, RenderAtTheDeclaredBound) {
  using S = ControlSettings;
  struct Row {
    const char* symbol;
    std::int32_t property;
    bool aboveMaximum;  // else below the minimum
    ControlSettings sent;
  };
  const Row rows[] = {
      {"amplitude", iface::PROP_AMPLITUDE, true, S{.amplitude = 2.0f}},
      {"amplitude", iface::PROP_AMPLITUDE, true, S{.source = SQUARE, .amplitude = 3.4e38f}},
      {"amplitude", iface::PROP_AMPLITUDE, false, S{.source = SAW, .amplitude = -0.5f}},
      {"mod_frequency", iface::PROP_MOD_FREQUENCY, true, S{.fm = 1.0f, .modFrequency = 20000.0f}},
      {"mod_frequency", iface::PROP_MOD_FREQUENCY, true, S{.fm = 1.0f, .modFrequency = 3.4e38f}},
      {"mod_frequency", iface::PROP_MOD_FREQUENCY, false, S{.fm = 1.0f, .modFrequency = 0.0f}},
      {"mod_index", iface::PROP_MOD_INDEX, true, S{.fm = 1.0f, .modIndex = 101.0f}},
      {"mod_index", iface::PROP_MOD_INDEX, true, S{.fm = 1.0f, .modIndex = 3.4e38f}},
      {"frequency", iface::PROP_FREQUENCY, true, S{.source = SAW, .frequency = 1e9f}},
  };
  for (const Row& row : rows) {
    const double bound = declaredBound(row.symbol, row.aboveMaximum);
    std::vector<float> expected;
    onFreshThread([&] {
      ReferenceModule module(48000, MAX_BLOCK);
      module.apply(row.sent);
      double value = bound;
      EXPECT_EQ(module.host().trySet(row.property, &value), EditResult::applied) << row.symbol;
      for (int block = 0; block < 4; ++block) {
        const std::vector<float>& out = module.process(256);
        expected.insert(expected.end(), out.begin(), out.end());
      }
    });
    const std::vector<float> rendered = renderBundle(row.sent);
    ASSERT_EQ(rendered.size(), expected.size()) << row.symbol;
    std::size_t first = 0;
    while (first < expected.size() && std::bit_cast<std::uint32_t>(rendered[first]) ==
                                          std::bit_cast<std::uint32_t>(expected[first])) {
      ++first;
    }
    EXPECT_EQ(first, expected.size())
        << row.symbol << " sent beyond " << bound << ": element " << first << " rendered "
        << rendered[first] << ", " << expected[first] << " at the bound";
  }
}

// activate() after deactivate() forgets the history: the periodic sources start again at phase 0.
TEST(Activation, StartsThePhaseAgain) {
  LilvSession session(QUORVANEL_LV2_URI);
  HostedInstance instance(session, 48000.0, MAX_BLOCK);
  ASSERT_TRUE(instance.valid());
  setControls(instance, ControlSettings{.source = SAW, .frequency = 1234.5f});
  instance.run(256);
  const std::vector<float> first(instance.audioOut(), instance.audioOut() + 256);
  instance.run(100);
  instance.restart();
  instance.run(256);
  EXPECT_EQ(std::vector<float>(instance.audioOut(), instance.audioOut() + 256), first);
}

// The pitch outputs for the module's worked frequencies: the triple as the module computes it.
TEST(PitchOutputs, ShowTheModulesTripleOfTheFrequency) {
  struct Row {
    float frequency;
    float octave, semitone;
  };
  const Row rows[] = {
      {440.0f, 4, 9}, {1000.0f, 5, 11}, {880.0f, 5, 9}, {100.0f, 2, 7}, {20.0f, 0, 3}};
  LilvSession session(QUORVANEL_LV2_URI);
  HostedInstance instance(session, 48000.0, MAX_BLOCK);
  ASSERT_TRUE(instance.valid());
  ReferenceModule module(48000, MAX_BLOCK);
  for (const Row& row : rows) {
    ControlSettings settings;
    settings.frequency = row.frequency;
    setControls(instance, settings);
    instance.run(1);
    module.apply(settings);
    double triple[3];
    module.readPitch(triple);
    EXPECT_EQ(instance.control(PORT_OCTAVE), row.octave) << row.frequency;
    EXPECT_EQ(instance.control(PORT_SEMITONE), row.semitone) << row.frequency;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(instance.control(PORT_CENTS)),
              std::bit_cast<std::uint32_t>(static_cast<float>(triple[2])))
        << row.frequency;
  }
}

}  // namespace
