// The bundle's three Turtle files, written from the plugin's description.
#pragma once

#include <cstdint>
#include <string>

#include "lv2/ttl/port_descriptions.h"

struct BundleIdentity {
  std::string uri;     // the plugin's URI
  std::string binary;  // the library's file name within the bundle
  std::int32_t minorVersion = 0;
  std::int32_t microVersion = 0;
};

inline constexpr const char* PLUGIN_TTL = "quorvanel.ttl";
inline constexpr const char* PRESETS_TTL = "presets.ttl";

std::string manifestTurtle(const BundleIdentity& identity);
std::string generatorTurtle(const BundleIdentity& identity, const BundleDescription& bundle);
// Throws std::out_of_range when a preset names a port or a source label that the plugin lacks.
std::string presetsTurtle(const BundleIdentity& identity, const BundleDescription& bundle);
