/*
 * Turns control characters into escapes so that a message stays on one line, and clears a progress
 * line before printing a warning.
 */
#include "tool/message.h"

#include <cstdio>
#include <iostream>

#include "tool/interruption.h"

std::string printable(const std::string& text) {
  std::string result;
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8, are not negative and mistaken for control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      result += "\\n";
    } else if (c == '\t') {
      result += "\\t";
    } else if (c == '\r') {
      result += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      result += escaped;
    } else {
      result += c;
    }
  }
  return result;
}

void warn(const std::string& message) {
  clearProgressLine();
  std::cerr << "quorvanel: warning: " << printable(message) << "\n";
}
