// Numbers on the command line: decimal only (no octal "044100", no hex "0x10", no "inf"), with
// errors that say in words what the option expects.
#pragma once

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

// A whole number from `low` to `high`; `unit` names what it counts ("samples", "Hz").
// Throws UsageError "OPTION: expected a whole number of UNIT from LOW to HIGH, got TEXT".
std::int64_t parseWhole(const std::string& option, const std::string& text, std::int64_t low,
                        std::int64_t high, const std::string& unit);

// A finite decimal number; `expected` says what in words ("a number of Hz"). A number beyond a
// double's range is refused as out of range.
double parseDecimal(const std::string& option, const std::string& text,
                    const std::string& expected);

// An option whose text `parse(name, text)` turns into `target`.
template <typename Value, typename Parse>
CLI::Option* addParsedOption(CLI::App& command, const std::string& name, Value& target,
                             const std::string& help, Parse parse) {
  return command
      .add_option_function<std::string>(
          name, [&target, name, parse](const std::string& text) { target = parse(name, text); },
          help)
      ->type_name("NUMBER");
}

// A whole-number option from `low` to `high`, counting `unit`.
template <typename Value>
CLI::Option* addWholeOption(CLI::App& command, const std::string& name, Value& target,
                            std::int64_t low, std::int64_t high, const std::string& unit,
                            const std::string& help) {
  return addParsedOption(command, name, target, help,
                         [low, high, unit](const std::string& option, const std::string& text) {
                           return static_cast<Value>(parseWhole(option, text, low, high, unit));
                         });
}

// A finite decimal option; `expected` says what in words.
template <typename Value>
CLI::Option* addDecimalOption(CLI::App& command, const std::string& name, Value& target,
                              const std::string& expected, const std::string& help) {
  return addParsedOption(command, name, target, help,
                         [expected](const std::string& option, const std::string& text) {
                           return parseDecimal(option, text, expected);
                         });
}
