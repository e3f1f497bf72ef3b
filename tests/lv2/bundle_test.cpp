// The installed bundle as a host discovers it: the plugin's class, features and project facts, and
// each port's kind, name, range, default and labels against what the module itself declares and
// starts with, read through the substitute host, and against the bounds of its edits.
#include <gtest/gtest.h>
#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/options/options.h>
#include <lv2/port-props/port-props.h>
#include <lv2/units/units.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <string>

#include "lv2/ports.h"
#include "tests/interface/interface.h"
#include "tests/lv2/control_settings.h"
#include "tests/lv2/lilv_session.h"

namespace {

// Compares what lilv reads from the installed LV2 bundle with what the module reports about
// itself. The fixture holds both sides: session answers questions about the plugin and its ports,
// and module runs the module in a substitute host, whose sheet and property values supply many of
// the expected names, defaults and labels. Bounds, port indices and version numbers come from
// constants instead. The helpers turn lilv nodes into plain floats and strings and free the nodes
// they own, so most tests compare simple values.
class BundleTest : public testing::Test {
 protected:
  LilvSession session{QUORVANEL_LV2_URI};
  ReferenceModule module{48000, 256};

  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests and helpers can
  // hand session.plugin() to lilv without checking it again.
  void SetUp() override { ASSERT_NE(session.plugin(), nullptr) << "not found on LV2_PATH"; }

  // The port's default, minimum and maximum as the host reads them.
  struct Range {
    float defaultValue, minimum, maximum;
  };
  Range range(const char* symbol) {
    const LilvPort* port = session.port(symbol);
    LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
    lilv_port_get_range(session.plugin(), port, &def, &min, &max);
    const Range result{def ? lilv_node_as_float(def) : -1e30f,
                       min ? lilv_node_as_float(min) : -1e30f,
                       max ? lilv_node_as_float(max) : -1e30f};
    // The three nodes belong to the caller, and lilv_node_free accepts null, so missing values
    // need no special case.
    lilv_node_free(def);
    lilv_node_free(min);
    lilv_node_free(max);
    return result;
  }
  bool hasProperty(const char* symbol, const char* property) {
    return lilv_port_has_property(session.plugin(), session.port(symbol), session.uri(property));
  }
  // Only for properties whose value is one double. A pitch is three doubles, 24 bytes, and would
  // not fit in the local. A failed read is recorded and gives 0.0; EXPECT is used because ASSERT
  // cannot return from a function with a result.
  double moduleDouble(std::int32_t id) {
    double value = 0.0;
    EXPECT_TRUE(module.host().read(id, &value));
    return value;
  }
  const DeclaredProperty& declared(std::int32_t id) {
    const DeclaredProperty* property = module.host().sheet().find(id);
    EXPECT_NE(property, nullptr) << id;
    // Static, so that the returned reference stays valid. After an unknown id the failure is
    // recorded and the caller goes on with an empty entry instead of a null pointer.
    static const DeclaredProperty none;
    return property != nullptr ? *property : none;
  }
  // The first value of the port's `predicate`, as a string ("" for none).
  std::string portValue(const char* symbol, const char* predicate) {
    LilvNodes* values =
        lilv_port_get_value(session.plugin(), session.port(symbol), session.uri(predicate));
    // The string copies the text before the collection that owns the node is freed.
    const std::string text =
        lilv_nodes_size(values) > 0 ? lilv_node_as_string(lilv_nodes_get_first(values)) : "";
    lilv_nodes_free(values);
    return text;
  }
  std::string portName(const char* symbol) {
    LilvNode* name = lilv_port_get_name(session.plugin(), session.port(symbol));
    const std::string text = name != nullptr ? lilv_node_as_string(name) : "";
    lilv_node_free(name);
    return text;
  }
  // For the 4-byte properties: Mute, Source and FM enable. A failed read is recorded and gives 0.
  std::int32_t moduleInt(std::int32_t id) {
    std::int32_t value = 0;
    EXPECT_TRUE(module.host().read(id, &value));
    return value;
  }
};

TEST_F(BundleTest, IsAHardRealTimeOscillatorThatRequiresNoFeature) {
  const LilvNode* classUri = lilv_plugin_class_get_uri(lilv_plugin_get_class(session.plugin()));
  EXPECT_STREQ(lilv_node_as_uri(classUri), LV2_CORE__OscillatorPlugin);
  // The feature collection is the caller's to free, unlike the class and its URI above, which lilv
  // keeps.
  LilvNodes* required = lilv_plugin_get_required_features(session.plugin());
  EXPECT_EQ(lilv_nodes_size(required), 0u);
  lilv_nodes_free(required);
  EXPECT_TRUE(lilv_plugin_has_feature(session.plugin(), session.uri(LV2_CORE__hardRTCapable)));

  char* bundle =
      lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_bundle_uri(session.plugin())), nullptr);
  // A directory URI ends in a slash, and so does the parsed path. Comparing the full path shows
  // that lilv found the installed bundle and not another copy on LV2_PATH.
  EXPECT_EQ(std::string(bundle), QUORVANEL_LV2_INSTALLED_PATH "/quorvanel.lv2/");
  lilv_free(bundle);
}

TEST_F(BundleTest, PortsHaveTheirIndicesAndKinds) {
  struct Row {
    const char* symbol;
    std::uint32_t index;
    const char* kind;
    const char* direction;
  };
  // Hosts connect ports by index, so the numbers in the bundle must agree with the constants the
  // adapter is built with. A mismatch would hand a buffer to the wrong port.
  const Row rows[] = {
      {"out", PORT_OUT, "AudioPort", "OutputPort"},
      {"source", PORT_SOURCE, "ControlPort", "InputPort"},
      {"frequency", PORT_FREQUENCY, "ControlPort", "InputPort"},
      {"amplitude", PORT_AMPLITUDE, "ControlPort", "InputPort"},
      {"fm", PORT_FM, "ControlPort", "InputPort"},
      {"mod_frequency", PORT_MOD_FREQUENCY, "ControlPort", "InputPort"},
      {"mod_index", PORT_MOD_INDEX, "ControlPort", "InputPort"},
      {"enabled", PORT_ENABLED, "ControlPort", "InputPort"},
      {"octave", PORT_OCTAVE, "ControlPort", "OutputPort"},
      {"semitone", PORT_SEMITONE, "ControlPort", "OutputPort"},
      {"cents", PORT_CENTS, "ControlPort", "OutputPort"},
  };
  // Finds a surplus port in the bundle, which the loop over known symbols would miss.
  EXPECT_EQ(lilv_plugin_get_num_ports(session.plugin()), PORT_COUNT);
  for (const Row& row : rows) {
    const LilvPort* port = session.port(row.symbol);
    ASSERT_NE(port, nullptr) << row.symbol;
    EXPECT_EQ(lilv_port_get_index(session.plugin(), port), row.index) << row.symbol;
    // Prefix and kind join into the full class URI. The temporary string lives until the whole
    // expression ends, so the pointer from c_str() is valid during the call.
    EXPECT_TRUE(lilv_port_is_a(session.plugin(), port,
                               session.uri((std::string(LV2_CORE_PREFIX) + row.kind).c_str())))
        << row.symbol;
    EXPECT_TRUE(lilv_port_is_a(session.plugin(), port,
                               session.uri((std::string(LV2_CORE_PREFIX) + row.direction).c_str())))
        << row.symbol;
  }
  // The designation tells a host which port serves its own bypass control, whatever the port's
  // symbol is.
  const LilvPort* enabled = session.port("enabled");
  LilvNodes* designation =
      lilv_port_get_value(session.plugin(), enabled, session.uri(LV2_CORE__designation));
  ASSERT_EQ(lilv_nodes_size(designation), 1u);
  EXPECT_STREQ(lilv_node_as_uri(lilv_nodes_get_first(designation)), LV2_CORE__enabled);
  lilv_nodes_free(designation);
}

// The defaults are the module's initial values; amplitude is half scale on a float output.
TEST_F(BundleTest, DefaultsAreTheModulesInitialValues) {
  // Ports carry floats, so each module value is narrowed first and the two can then be compared
  // exactly.
  EXPECT_EQ(range("source").defaultValue, static_cast<float>(moduleInt(iface::PROP_SOURCE)));
  EXPECT_EQ(range("frequency").defaultValue,
            static_cast<float>(moduleDouble(iface::PROP_FREQUENCY)));
  // The same share of float full scale as the module's initial amplitude is of 16-bit full scale.
  EXPECT_EQ(range("amplitude").defaultValue,
            static_cast<float>(moduleDouble(iface::PROP_AMPLITUDE) / iface::FULL_SCALE_16_BIT));
  EXPECT_EQ(range("fm").defaultValue, static_cast<float>(moduleInt(iface::PROP_FM_ENABLE)));
  EXPECT_EQ(range("mod_frequency").defaultValue,
            static_cast<float>(moduleDouble(iface::PROP_MOD_FREQUENCY)));
  EXPECT_EQ(range("mod_index").defaultValue,
            static_cast<float>(moduleDouble(iface::PROP_MOD_INDEX)));
  // The port has the opposite sense of the module's property: Mute 0 means enabled 1.
  EXPECT_EQ(range("enabled").defaultValue, moduleInt(iface::PROP_MUTE) == 0 ? 1.0f : 0.0f);
}

TEST_F(BundleTest, RangesAreTheModulesBounds) {
  EXPECT_EQ(range("frequency").minimum, static_cast<float>(iface::FREQUENCY_MIN));
  EXPECT_EQ(range("frequency").maximum, static_cast<float>(iface::FREQUENCY_MAX));
  // The port holds a share of full scale, not the module's absolute amplitude, so its range is 0
  // to 1.
  EXPECT_EQ(range("amplitude").minimum, 0.0f);
  EXPECT_EQ(range("amplitude").maximum, 1.0f);
  EXPECT_EQ(range("octave").minimum, static_cast<float>(iface::OCTAVE_MIN));
  EXPECT_EQ(range("octave").maximum, static_cast<float>(iface::OCTAVE_MAX));
  EXPECT_EQ(range("semitone").minimum, static_cast<float>(iface::SEMITONE_MIN));
  EXPECT_EQ(range("semitone").maximum, static_cast<float>(iface::SEMITONE_MAX));
  EXPECT_EQ(range("cents").minimum, static_cast<float>(iface::CENTS_MIN));
  EXPECT_EQ(range("cents").maximum, static_cast<float>(iface::CENTS_MAX));
  EXPECT_EQ(range("mod_frequency").minimum, static_cast<float>(iface::FREQUENCY_MIN));
  EXPECT_EQ(range("mod_frequency").maximum, static_cast<float>(iface::FREQUENCY_MAX));
  // The range from about 0.008 to 16267 Hz spans more than six powers of ten, and a linear control
  // would squeeze the low frequencies together.
  EXPECT_TRUE(hasProperty("frequency", LV2_PORT_PROPS__logarithmic));
  EXPECT_TRUE(hasProperty("mod_frequency", LV2_PORT_PROPS__logarithmic));
  EXPECT_TRUE(hasProperty("octave", LV2_CORE__integer));
  EXPECT_TRUE(hasProperty("semitone", LV2_CORE__integer));
  // Cents carry a fraction: 1000 Hz, for example, lies 21.31 cents above its semitone.
  EXPECT_FALSE(hasProperty("cents", LV2_CORE__integer));
  EXPECT_TRUE(hasProperty("fm", LV2_CORE__toggled));
  EXPECT_TRUE(hasProperty("enabled", LV2_CORE__toggled));
  EXPECT_TRUE(hasProperty("source", LV2_CORE__enumeration));
}

// One scale point per entry of the module's Source list, with the module's label and value.
TEST_F(BundleTest, SourceScalePointsAreTheModulesChoices) {
  const DeclaredProperty* sourceProperty = module.host().sheet().find(iface::PROP_SOURCE);
  ASSERT_NE(sourceProperty, nullptr);
  // Keyed by value, so the comparison below does not depend on the order in which either side
  // lists its entries.
  std::map<float, std::string> expected;
  for (const PropertyChoice& choice : sourceProperty->choices) {
    expected[static_cast<float>(choice.value)] = choice.label;
  }
  // Two choices with the same value would fall together in the map, so this also shows that the
  // module's values are distinct.
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(iface::SOURCE_COUNT));

  std::map<float, std::string> declared;
  LilvScalePoints* points = lilv_port_get_scale_points(session.plugin(), session.port("source"));
  LILV_FOREACH(scale_points, i, points) {
    const LilvScalePoint* point = lilv_scale_points_get(points, i);
    // Value and label belong to the collection, so both are copied into the map before it is
    // freed.
    declared[lilv_node_as_float(lilv_scale_point_get_value(point))] =
        lilv_node_as_string(lilv_scale_point_get_label(point));
  }
  lilv_scale_points_free(points);
  EXPECT_EQ(declared, expected);
  EXPECT_EQ(range("source").minimum, static_cast<float>(iface::SRC_SINE));
  EXPECT_EQ(range("source").maximum, static_cast<float>(iface::SRC_NOISE));
}

// Each port's name is the module's own, and the range of each number lies within the limits of the
// module's range record.
TEST_F(BundleTest, NamesAndRangesComeFromTheModulesRecords) {
  struct Row {
    const char* symbol;
    std::int32_t id;
  };
  const Row controls[] = {{"source", iface::PROP_SOURCE},
                          {"frequency", iface::PROP_FREQUENCY},
                          {"amplitude", iface::PROP_AMPLITUDE},
                          {"fm", iface::PROP_FM_ENABLE},
                          {"mod_frequency", iface::PROP_MOD_FREQUENCY},
                          {"mod_index", iface::PROP_MOD_INDEX}};
  for (const Row& row : controls) {
    const DeclaredProperty& property = declared(row.id);
    EXPECT_EQ(portName(row.symbol), property.name) << row.symbol;
    // Only a range record has limits to compare with; a property with another kind of descriptor
    // has just its name checked.
    if (property.descriptorKind == iface::DESC_RANGE) {
      // The port may be narrower than the module's record but not wider, hence inequalities and
      // not equality.
      EXPECT_GE(range(row.symbol).minimum, static_cast<float>(property.lowerLimit)) << row.symbol;
      EXPECT_LE(range(row.symbol).maximum, static_cast<float>(property.upperLimit)) << row.symbol;
      EXPECT_LT(range(row.symbol).minimum, range(row.symbol).maximum) << row.symbol;
    }
  }
  // The module has one pitch property where the bundle has three ports, so their names, joined
  // with dashes in this order, must give the property's name.
  EXPECT_EQ(portName("octave") + " - " + portName("semitone") + " - " + portName("cents"),
            declared(iface::PROP_PITCH).name);
  // Zeroed, so the buffer reads as an empty string, and the comparison fails, if the module writes
  // no name.
  char pinName[280] = {};
  module.host().effect().getPinName(0, iface::SIDE_OUTPUT, pinName);
  EXPECT_EQ(portName("out"), pinName);
}

// What hosts show beside the controls: a comment on every port, the unit of every port that has
// one, the project's maker and licence, and the options interface.
TEST_F(BundleTest, PortsAndBundleCarryWhatHostsShow) {
  // The symbols are listed by hand, so a new port must be added here to have its comment checked.
  const char* symbols[] = {"out",    "source",        "frequency", "amplitude",
                           "fm",     "mod_frequency", "mod_index", "enabled",
                           "octave", "semitone",      "cents"};
  for (const char* symbol : symbols) {
    EXPECT_NE(portValue(symbol, LILV_NS_RDFS "comment"), "") << symbol;
  }
  EXPECT_EQ(portValue("frequency", LV2_UNITS__unit), LV2_UNITS__hz);
  EXPECT_EQ(portValue("mod_frequency", LV2_UNITS__unit), LV2_UNITS__hz);
  EXPECT_EQ(portValue("amplitude", LV2_UNITS__unit), LV2_UNITS__coef);
  EXPECT_EQ(portValue("cents", LV2_UNITS__unit), LV2_UNITS__cent);
  // The radian is a unit named under the plugin's own URI, not one taken from the LV2 units
  // vocabulary like those above.
  EXPECT_EQ(portValue("mod_index", LV2_UNITS__unit), QUORVANEL_LV2_URI "#radian");

  LilvNode* author = lilv_plugin_get_author_name(session.plugin());
  ASSERT_NE(author, nullptr);
  EXPECT_STREQ(lilv_node_as_string(author), "The Quorvanel developers");
  lilv_node_free(author);
  // Like portValue, but for statements about the plugin itself: the first value as a string, or an
  // empty one if there is none.
  const auto pluginValue = [&](const char* predicate) {
    LilvNodes* values = lilv_plugin_get_value(session.plugin(), session.uri(predicate));
    const std::string text =
        lilv_nodes_size(values) > 0 ? lilv_node_as_string(lilv_nodes_get_first(values)) : "";
    lilv_nodes_free(values);
    return text;
  };
  EXPECT_EQ(pluginValue("http://usefulinc.com/ns/doap#license"),
            "http://opensource.org/licenses/MIT");
  EXPECT_TRUE(
      lilv_plugin_has_extension_data(session.plugin(), session.uri(LV2_OPTIONS__interface)));
}

// The project's version as LV2 reads it: a release has a non-zero even minor version and an even
// micro version. Minor 0 is experimental, which hosts hide by default; an odd number marks a
// development release.
TEST_F(BundleTest, DeclaresTheProjectsReleaseVersion) {
  const auto version = [&](const char* predicate) {
    LilvNodes* values = lilv_plugin_get_value(session.plugin(), session.uri(predicate));
    const bool oneInteger =
        lilv_nodes_size(values) == 1 && lilv_node_is_int(lilv_nodes_get_first(values));
    // A missing, repeated or non-integer version becomes -1, which fails the sign checks below as
    // well as the comparison with the build's numbers.
    const int value = oneInteger ? lilv_node_as_int(lilv_nodes_get_first(values)) : -1;
    lilv_nodes_free(values);
    return value;
  };
  const int minor = version(LV2_CORE__minorVersion);
  const int micro = version(LV2_CORE__microVersion);
  EXPECT_EQ(minor, QUORVANEL_VERSION_MINOR);
  EXPECT_EQ(micro, QUORVANEL_VERSION_PATCH);
  EXPECT_GT(minor, 0);
  // Minor 2 with micro 4 passes, for example, while minor 3 or micro 5 would mark a development
  // release.
  EXPECT_EQ(minor % 2, 0) << minor;
  EXPECT_GE(micro, 0);
  EXPECT_EQ(micro % 2, 0) << micro;
}

// Every feature the adapter uses is optional: urid:map and opts:options for the block length,
// log:log for the reason of a refused instantiation.
TEST_F(BundleTest, DeclaresTheFeaturesItUsesAsOptional) {
  LilvNodes* optional = lilv_plugin_get_optional_features(session.plugin());
  for (const char* feature :
       {LV2_CORE__hardRTCapable, LV2_URID__map, LV2_OPTIONS__options, LV2_LOG__log}) {
    // lilv compares nodes by value, so a node made here from the URI matches the one read from the
    // bundle.
    EXPECT_TRUE(lilv_nodes_contains(optional, session.uri(feature))) << feature;
  }
  lilv_nodes_free(optional);
}

}  // namespace
