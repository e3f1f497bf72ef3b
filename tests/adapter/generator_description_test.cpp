// The core's description of a new instance: the module's names, the Source list as declared, the
// defaults of a new instance and the ranges its setters store, with the bounds that are the
// generator's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "adapter/generator_description.h"
#include "tests/interface/interface.h"
#include "tests/support/test_module.h"

namespace {

const std::string modulePath = testModulePath(QUORVANEL_LIBRARY_PATH);

TEST(GeneratorDescription, NamesRangesAndDefaultsAreTheModulesOwn) {
  const GeneratorDescription described = describeGenerator(modulePath);
  EXPECT_EQ(described.outputName, iface::PIN_NAME);
  EXPECT_FALSE(described.name.empty());

  struct Row {
    Control control;
    const char* name;
    double minimum, maximum, defaultValue;
  };
  const Row rows[] = {
      {Control::source, "Source", 0, 4, 0},
      {Control::fm, "Enable FM (only for sine source)", 0, 1, 0},
      // The frequency setter's bounds.
      {Control::frequency, "Frequency", iface::FREQUENCY_MIN, iface::FREQUENCY_MAX,
       iface::DEFAULT_FREQUENCY},
      // Half scale, the module's default, on a float output; float full scale is the maximum.
      {Control::amplitude, "Amplitude", 0, 1, iface::DEFAULT_AMPLITUDE_SHARE},
      {Control::modFrequency, "Modulation Frequency", iface::FREQUENCY_MIN, iface::FREQUENCY_MAX,
       iface::DEFAULT_MOD_FREQUENCY},
      // The module has no upper bound: 100 is the generator's own.
      {Control::modIndex, "Modulation Index", 0, 100, iface::DEFAULT_MOD_INDEX},
      // On, because a new instance is not muted.
      {Control::enabled, "Mute", 0, 1, 1},
  };
  for (const Row& row : rows) {
    const ControlDescription& control = described.control(row.control);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(control.name, row.name);
    EXPECT_EQ(control.minimum, row.minimum);
    EXPECT_EQ(control.maximum, row.maximum);
    EXPECT_EQ(control.defaultValue, row.defaultValue);
  }

  // Declared from the highest value down; described in the order of the values.
  const char* labels[] = {"Sine", "Saw Tooth", "Triangle", "Square", "White Noise"};
  const std::vector<ControlChoice>& choices = described.control(Control::source).choices;
  ASSERT_EQ(choices.size(), 5u);
  for (std::size_t k = 0; k < choices.size(); ++k) {
    EXPECT_EQ(choices[k].label, labels[k]);
    EXPECT_EQ(choices[k].value, static_cast<std::int32_t>(k));
  }

  // The pitch setter clamps each component.
  const PitchOutputDescription pitch[] = {
      {"Octave", -11, 9}, {"Semitones", 0, 11}, {"Cents", -50, 50}};
  for (std::size_t k = 0; k < PITCH_COMPONENT_COUNT; ++k) {
    EXPECT_EQ(described.pitch[k].name, pitch[k].name);
    EXPECT_EQ(described.pitch[k].minimum, pitch[k].minimum);
    EXPECT_EQ(described.pitch[k].maximum, pitch[k].maximum);
  }
}

}  // namespace
