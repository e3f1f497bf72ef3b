// The C++ header that carries the number controls' declared ranges into the adapter, which holds
// each control to its range: written with the Turtle files from the same description, so the
// ranges that hosts read and the ranges that the plugin applies are the same doubles.
#pragma once

#include <string>

#include "lv2/ttl/plugin_description.h"

inline constexpr const char* RANGES_HEADER = "declared_ranges.h";

// DECLARED_RANGES: a PortRange for every control input that is a number (neither a toggle nor an
// enumeration), in port order, each bound as a hexadecimal floating literal.
std::string rangesHeader(const PluginDescription& plugin);
