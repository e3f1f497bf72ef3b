// The settings that render, props and plot share: the module, the host's answers, the pin format
// and the properties, each optional where the module's own default applies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

struct GeneratorOptions {
  std::string module;  // empty: the module built beside the tool
  std::optional<std::string> format;
  bool valuePin = false;
  std::int32_t rate = 48000;
  std::int32_t buffer = 256;
  std::optional<std::int32_t> sampleWidth;
  std::optional<std::string> source;
  bool fm = false;
  std::optional<double> frequency;
  std::optional<std::string> pitch;  // "OCTAVE,SEMITONE,CENTS"
  std::optional<double> amplitude;
  std::optional<double> level;  // dBFS
  std::optional<double> modFrequency;
  std::optional<double> modIndex;
  bool mute = false;
  std::int64_t noiseSkip = 0;  // generator steps drawn and dropped before the render
};

// Adds the options to a command.
void addGeneratorOptions(CLI::App& command, GeneratorOptions& options);

// How much to render: --seconds or --samples.
struct LengthOptions {
  std::optional<double> seconds;
  std::optional<std::int64_t> samples;
};
void addLengthOptions(CLI::App& command, LengthOptions& length, const char* defaultLength);
// Elements to render at `rate`, from whichever option was given, else from `defaultSeconds`.
std::int64_t elementCount(const LengthOptions& length, std::int32_t rate, double defaultSeconds);
