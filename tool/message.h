// The tool's lines on standard error: each one line, whatever a file name or a number in it
// holds.
#pragma once

#include <string>

// The text with every control character written as an escape (\n, \t, \r, \xHH): a name that
// holds a newline cannot split a message.
std::string printable(const std::string& text);

// "quorvanel: warning: MESSAGE" on a line of its own.
void warn(const std::string& message);
