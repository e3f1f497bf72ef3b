/*
 * Generates the text of a C++ header with one table row for each numeric control input.
 * rangesHeader filters the plugin's ports and prints every bound twice: in decimal for the reader
 * and as a hexadecimal literal for the compiler.
 */
#include "lv2/ttl/ranges_header.h"

#include <charconv>
#include <sstream>

namespace {

// A C++ literal of exactly this double.
std::string hexLiteral(double value) {
  // std::to_chars writes neither a 0x prefix nor a terminating null, so the end comes from hex.ptr
  // and the prefix goes in after any minus sign: 20.0 gives 1.4p+4 and becomes 0x1.4p+4, while
  // -0.5 becomes -0x1p-1.
  char text[64];
  const std::to_chars_result hex =
      std::to_chars(text, text + sizeof text, value, std::chars_format::hex);
  const std::string digits(text, hex.ptr);
  return digits.front() == '-' ? "-0x" + digits.substr(1) : "0x" + digits;
}

std::string shortest(double value) {
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

}  // namespace

std::string rangesHeader(const PluginDescription& plugin) {
  std::ostringstream out;
  out << "// Written by quorvanel_lv2_ttl with quorvanel.ttl: the range that quorvanel.ttl "
         "declares\n"
      << "// for each number control, to which the adapter holds the control's values.\n"
      << "#pragma once\n\n#include \"lv2/port_range.h\"\n\n"
      << "inline constexpr PortRange DECLARED_RANGES[] = {\n";
  for (const PortDescription& port : plugin.ports) {
    if (port.kind != PortKind::controlInput || port.toggled || port.enumeration) {
      continue;
    }
    out << "    // " << port.symbol << ": " << shortest(port.minimum) << " to "
        << shortest(port.maximum) << "\n    {" << port.index << ", " << hexLiteral(port.minimum)
        << ", " << hexLiteral(port.maximum) << "},\n";
  }
  out << "};\n";
  return out.str();
}
