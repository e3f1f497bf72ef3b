// The core's edit policy, block by block: what a host offers becomes the module's settings, bit for
// bit as an instance set up directly with those settings renders them. Values are rounded or held
// to the declared ranges, a non-finite number is dropped, and an edit the module does not take now
// waits until a Source or FM edit makes it editable.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "adapter/generator_core.h"
#include "hostsim/module_library.h"
#include "hostsim/substitute_host.h"
#include "tests/interface/interface.h"
#include "tests/support/fresh_thread.h"
#include "tests/support/test_module.h"

namespace {

const std::string modulePath = testModulePath(QUORVANEL_LIBRARY_PATH);
constexpr std::int32_t RATE = 48000;
constexpr std::uint32_t BLOCK = 64;
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();

struct Offer {
  Control control;
  float value;
};
using Block = std::vector<Offer>;

// A property edit on the reference instance: int32 for Source, FM and Mute, double otherwise.
struct Edit {
  std::int32_t id;
  double value;
};

struct Case {
  const char* what;
  std::vector<Block> blocks;
  std::vector<Edit> meant;  // after half float full scale, in the editor's order
};

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"nothing offered: a new instance at half float full scale", {{}}, {}},
      {"source rounded to the nearest value",
       {{{Control::source, 2.6f}}},
       {{iface::PROP_SOURCE, 3}}},
      {"source below the list held to its first value",
       {{{Control::source, 3.0f}}, {{Control::source, -3.0f}}},
       {{iface::PROP_SOURCE, iface::SRC_SINE}}},
      {"a NaN source held to the list's first value",
       {{{Control::source, 3.0f}}, {{Control::source, NAN_F}}},
       {{iface::PROP_SOURCE, iface::SRC_SINE}}},
      {"source above the list held to its last value",
       {{{Control::source, 1e9f}}},
       {{iface::PROP_SOURCE, iface::SRC_NOISE}}},
      {"numbers beyond their maxima held to them",
       {{{Control::fm, 1.0f},
         {Control::frequency, 1e6f},
         {Control::amplitude, 2.0f},
         {Control::modFrequency, 20000.0f},
         {Control::modIndex, 1000.0f}}},
       {{iface::PROP_FM_ENABLE, 1},
        {iface::PROP_FREQUENCY, iface::FREQUENCY_MAX},
        {iface::PROP_AMPLITUDE, 1.0},
        {iface::PROP_MOD_FREQUENCY, iface::FREQUENCY_MAX},
        {iface::PROP_MOD_INDEX, 100.0}}},
      {"a modulation frequency below its minimum held to it",
       {{{Control::fm, 1.0f}, {Control::modFrequency, 0.0f}}},
       {{iface::PROP_FM_ENABLE, 1}, {iface::PROP_MOD_FREQUENCY, iface::FREQUENCY_MIN}}},
      {"a non-finite number dropped",
       {{{Control::frequency, 1000.0f}, {Control::amplitude, 0.25f}},
        {{Control::frequency, NAN_F}, {Control::amplitude, -INF_F}}},
       {{iface::PROP_FREQUENCY, 1000.0}, {iface::PROP_AMPLITUDE, 0.25}}},
      {"frequency offered while noise plays applies with a periodic source",
       {{{Control::source, 4.0f}, {Control::frequency, 1000.0f}},
        {{Control::source, 1.0f}, {Control::frequency, 1000.0f}}},
       {{iface::PROP_SOURCE, iface::SRC_SAW}, {iface::PROP_FREQUENCY, 1000.0}}},
      {"a waiting edit that is no longer offered is not applied",
       {{{Control::source, 4.0f}, {Control::frequency, 1000.0f}}, {{Control::source, 1.0f}}},
       {{iface::PROP_SOURCE, iface::SRC_SAW}}},
      {"FM offered with a saw applies once the sine is back",
       {{{Control::source, 1.0f}, {Control::fm, 1.0f}},
        {{Control::source, 0.0f}, {Control::fm, 1.0f}}},
       {{iface::PROP_FM_ENABLE, 1}}},
      {"the FM wish outlives a detour through the square",
       {{{Control::fm, 1.0f}},
        {{Control::source, 3.0f}, {Control::fm, 1.0f}},
        {{Control::source, 0.0f}, {Control::fm, 1.0f}}},
       {{iface::PROP_FM_ENABLE, 1}}},
      {"modulation offered while FM is off applies once FM is on",
       {{{Control::modFrequency, 220.0f}, {Control::modIndex, 3.0f}},
        {{Control::fm, 1.0f}, {Control::modFrequency, 220.0f}, {Control::modIndex, 3.0f}}},
       {{iface::PROP_FM_ENABLE, 1},
        {iface::PROP_MOD_FREQUENCY, 220.0},
        {iface::PROP_MOD_INDEX, 3.0}}},
      {"enabled off mutes", {{{Control::enabled, 0.0f}}}, {{iface::PROP_MUTE, 1}}},
      {"enabled on again sounds",
       {{{Control::enabled, 0.0f}}, {{Control::enabled, 1.0f}}},
       {{iface::PROP_MUTE, 0}}},
  };
  return table;
}

// The core's block after the case's blocks and a reset, on a thread of its own.
std::vector<float> renderThroughCore(const ModuleExports& exports, const Case& row) {
  std::vector<float> block(BLOCK);
  onFreshThread([&] {
    GeneratorCore core(exports, RATE, BLOCK);
    for (const Block& offers : row.blocks) {
      for (const Offer& offer : offers) {
        core.offer(offer.control, offer.value);
      }
      core.process(block.data(), BLOCK);
    }
    core.reset();
    core.process(block.data(), BLOCK);
  });
  return block;
}

// The same on an instance set up directly with the meant settings, after as many blocks: the
// noise generator, one per thread, has then given as many values.
std::vector<float> renderAsMeant(const Case& row) {
  std::vector<float> block(BLOCK);
  onFreshThread([&] {
    HostSettings settings;
    settings.sampleRate = RATE;
    settings.bufferLength = BLOCK;
    SubstituteHost host(modulePath, settings);
    EXPECT_TRUE(host.proposePinFormat(iface::PIN_STREAM | iface::PIN_F32));
    double half = 0.5;
    EXPECT_EQ(host.trySet(iface::PROP_AMPLITUDE, &half), EditResult::applied);
    for (const Edit& edit : row.meant) {
      std::int32_t whole = static_cast<std::int32_t>(edit.value);
      double number = edit.value;
      const bool isInt = edit.id == iface::PROP_SOURCE || edit.id == iface::PROP_FM_ENABLE ||
                         edit.id == iface::PROP_MUTE;
      EXPECT_EQ(host.trySet(edit.id, isInt ? static_cast<void*>(&whole) : &number),
                EditResult::applied);
    }
    for (std::size_t b = 0; b < row.blocks.size(); ++b) {
      host.processInto(block.data(), BLOCK);
    }
    host.reset();
    host.processInto(block.data(), BLOCK);
  });
  return block;
}

// The first element whose bits differ, or "".
std::string firstDifference(const std::vector<float>& core, const std::vector<float>& meant) {
  for (std::size_t i = 0; i < BLOCK; ++i) {
    if (std::bit_cast<std::uint32_t>(core[i]) != std::bit_cast<std::uint32_t>(meant[i])) {
      return "element " + std::to_string(i) + ": core " + std::to_string(core[i]) + ", meant " +
             std::to_string(meant[i]);
    }
  }
  return "";
}

TEST(GeneratorCore, OffersBecomeTheSettingsTheyMean) {
  const ModuleLibrary library(modulePath);
  for (const Case& row : cases()) {
    EXPECT_EQ(firstDifference(renderThroughCore(library.exports(), row), renderAsMeant(row)), "")
        << row.what;
  }
}

TEST(GeneratorCore, PitchFollowsTheFrequencyTheModuleTook) {
  const ModuleLibrary library(modulePath);
  GeneratorCore core(library.exports(), RATE, BLOCK);
  std::vector<float> block(BLOCK);
  // 440 Hz: octave 4, semitone 9 (A), cents -0.
  EXPECT_EQ(core.pitch()[0], 4.0);
  EXPECT_EQ(core.pitch()[1], 9.0);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(core.pitch()[2]), std::bit_cast<std::uint64_t>(-0.0));

  core.offer(Control::frequency, 880.0f);
  core.process(block.data(), BLOCK);
  EXPECT_EQ(core.pitch()[0], 5.0);
  EXPECT_EQ(core.pitch()[1], 9.0);
  EXPECT_LT(std::fabs(core.pitch()[2]), 1e-9);

  // Refused while noise plays: the pitch stays that of 880 Hz.
  core.offer(Control::source, 4.0f);
  core.offer(Control::frequency, 261.62556f);
  core.process(block.data(), BLOCK);
  EXPECT_EQ(core.pitch()[0], 5.0);
  EXPECT_EQ(core.pitch()[1], 9.0);

  // With the saw it applies: middle C, octave 4, semitone 0.
  core.offer(Control::source, 1.0f);
  core.offer(Control::frequency, 261.62556f);
  core.process(block.data(), BLOCK);
  EXPECT_EQ(core.pitch()[0], 4.0);
  EXPECT_EQ(core.pitch()[1], 0.0);
  EXPECT_LT(std::fabs(core.pitch()[2]), 1e-3);
}

}  // namespace
