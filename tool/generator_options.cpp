#include "tool/generator_options.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "tool/number_text.h"
#include "tool/pin_format.h"
#include "tool/property_values.h"
#include "tool/tool_error.h"

namespace {

// An option whose text is parsed by `parse` into `target` as CLI11 takes it.
template <typename Value, typename Parse>
CLI::Option* addParsed(CLI::App& command, const std::string& name, Value& target,
                       const std::string& help, Parse parse) {
  return command
      .add_option_function<std::string>(
          name, [&target, name, parse](const std::string& text) { target = parse(name, text); },
          help)
      ->type_name("NUMBER");
}

auto decimal(const std::string& expected) {
  return [expected](const std::string& name, const std::string& text) {
    return parseDecimal(name, text, expected);
  };
}

auto whole(std::int64_t low, std::int64_t high, const std::string& unit) {
  return [low, high, unit](const std::string& name, const std::string& text) {
    return static_cast<std::int32_t>(parseWhole(name, text, low, high, unit));
  };
}

constexpr std::int64_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t INT64_HIGHEST = std::numeric_limits<std::int64_t>::max();

}  // namespace

void addGeneratorOptions(CLI::App& command, GeneratorOptions& options) {
  command.add_option("--module", options.module,
                     "Module library to load (default: the one built "
                     "beside this tool)");
  const std::string host = "Host";
  command
      .add_option_function<std::string>(
          "--format",
          [&options](const std::string& name) { options.format = pinFormatNamed(name).name; },
          "Pin format: f64-block, f64, f32, i32 or i16 (default i16, or i32 with "
          "--sample-width 24)")
      ->type_name("FORMAT")
      ->group(host);
  command.add_flag("--value", options.valuePin, "A value pin: one element per cycle")->group(host);
  addParsed(command, "--rate", options.rate, "Sample rate in Hz (default 48000)",
            whole(1, INT32_HIGHEST, "Hz"))
      ->group(host);
  addParsed(command, "--buffer", options.buffer, "Elements per cycle (default 256)",
            whole(1, 1 << 20, "elements per cycle"))
      ->group(host);
  command
      .add_option_function<std::string>(
          "--sample-width",
          [&options](const std::string& text) {
            if (text != "16" && text != "24") {
              throw UsageError("--sample-width: expected 16 or 24, got " + text);
            }
            options.sampleWidth = text == "24" ? 24 : 16;
          },
          "Sample width in bits the host reports: 16, or 24 for 24-in-32 (default 16, "
          "or 24 with --format i32)")
      ->type_name("BITS")
      ->group(host);

  const std::string properties = "Properties";
  command
      .add_option("--source", options.source,
                  "Waveform: sine, saw, triangle, square or noise (default sine)")
      ->group(properties);
  command.add_flag("--fm", options.fm, "Enable frequency modulation (sine only)")
      ->group(properties);
  auto* frequency = addParsed(command, "--frequency", options.frequency,
                              "Frequency in Hz (default 440)", decimal("a number of Hz"))
                        ->group(properties);
  command
      .add_option("--pitch", options.pitch,
                  "Pitch as OCTAVE,SEMITONE,CENTS, e.g. 4,9,0 for 440 Hz (with a negative "
                  "octave write --pitch=-1,0,0)")
      ->excludes(frequency)
      ->group(properties);
  auto* amplitude = addParsed(command, "--amplitude", options.amplitude,
                              "Peak value in sample units (default half scale: 16384 for i16, "
                              "1073741696 for i32, 0.5 for floats)",
                              decimal("a number of sample units"))
                        ->group(properties);
  addParsed(command, "--level", options.level,
            "Peak level in dBFS, relative to the full scale of the format (32768 for i16, "
            "2147483648 for i32, 1 for floats)",
            decimal("a level in dBFS"))
      ->excludes(amplitude)
      ->group(properties);
  addParsed(command, "--mod-frequency", options.modFrequency,
            "Modulation frequency in Hz (with --fm; default 10)", decimal("a number of Hz"))
      ->group(properties);
  addParsed(command, "--mod-index", options.modIndex,
            "Modulation index in radians (with --fm; default 10)", decimal("a number of radians"))
      ->group(properties);
  command.add_flag("--mute", options.mute, "Mute the output")->group(properties);
  addParsed(command, "--noise-skip", options.noiseSkip,
            "Noise generator steps to draw and drop before the output, for a different stretch "
            "of the noise (with --source noise; the noise is otherwise the same every run)",
            [](const std::string& name, const std::string& text) {
              return parseWhole(name, text, 0, INT64_HIGHEST, "generator steps");
            })
      ->group(properties);
}

void addLengthOptions(CLI::App& command, LengthOptions& length, const char* defaultLength) {
  auto* seconds = addParsed(command, "--seconds", length.seconds,
                            std::string("Length in seconds (default ") + defaultLength + ")",
                            [](const std::string& name, const std::string& text) {
                              const double value =
                                  parseDecimal(name, text, "a positive number of seconds");
                              if (!(value > 0.0)) {
                                throw UsageError(name + ": expected a positive number of "
                                                        "seconds, got " +
                                                 text);
                              }
                              return value;
                            });
  addParsed(command, "--samples", length.samples, "Length in elements",
            [](const std::string& name, const std::string& text) {
              return parseWhole(name, text, 1, INT64_HIGHEST, "samples");
            })
      ->excludes(seconds);
}

std::int64_t elementCount(const LengthOptions& length, std::int32_t rate, double defaultSeconds) {
  if (length.samples) {
    return *length.samples;
  }
  const double seconds = length.seconds.value_or(defaultSeconds);
  const double count = std::round(seconds * rate);
  if (count < 1.0) {
    throw UsageError("--seconds: " + numberText(seconds) + " s is shorter than one sample at " +
                     std::to_string(rate) + " Hz");
  }
  if (count > 9.0e18) {
    throw UsageError("--seconds: " + numberText(seconds) + " s is more samples than a 64-bit " +
                     "count holds at " + std::to_string(rate) + " Hz");
  }
  return static_cast<std::int64_t>(count);
}
