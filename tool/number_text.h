// Numbers on the command line: decimal only (no octal "044100", no hex "0x10", no "inf"), with
// errors that say in words what the option expects.
#pragma once

#include <cstdint>
#include <string>

// A whole number from `low` to `high`; `unit` names what it counts ("samples", "Hz").
// Throws UsageError "OPTION: expected a whole number of UNIT from LOW to HIGH, got TEXT".
std::int64_t parseWhole(const std::string& option, const std::string& text, std::int64_t low,
                        std::int64_t high, const std::string& unit);

// A finite decimal number; `expected` says what in words ("a number of Hz").
double parseDecimal(const std::string& option, const std::string& text,
                    const std::string& expected);
