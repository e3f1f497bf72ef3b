#include "tool/generator_options.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "tool/pin_format.h"
#include "tool/tool_error.h"

namespace {

// Whole text a finite number: no "nan", "inf" or trailing characters.
const CLI::Validator finiteNumber(
    [](const std::string& text) {
      char* end = nullptr;
      const double value = std::strtod(text.c_str(), &end);
      if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return "not a finite number: " + text;
      }
      return std::string();
    },
    "NUMBER");

}  // namespace

void addGeneratorOptions(CLI::App& command, GeneratorOptions& options) {
  command.add_option("--module", options.module,
                     "Module library to load (default: the one built "
                     "beside this tool)");
  const std::string host = "Host";
  command
      .add_option("--format", options.format,
                  "Pin format: f64-block, f64, f32, i32 or i16 (default i16, or i32 with "
                  "--sample-width 24)")
      ->check(CLI::IsMember(pinFormatNames()))
      ->group(host);
  command.add_flag("--value", options.valuePin, "A value pin: one element per cycle")->group(host);
  command.add_option("--rate", options.rate, "Sample rate in Hz (default 48000)")
      ->check(CLI::Range(1, std::numeric_limits<std::int32_t>::max()))
      ->group(host);
  command.add_option("--buffer", options.buffer, "Elements per cycle (default 256)")
      ->check(CLI::Range(1, 1 << 20))
      ->group(host);
  command
      .add_option("--sample-width", options.sampleWidth,
                  "Sample width in bits the host reports: 16, or 24 for 24-in-32 (default 16, "
                  "or 24 with --format i32)")
      ->check(CLI::IsMember({16, 24}))
      ->group(host);

  const std::string properties = "Properties";
  command
      .add_option("--source", options.source,
                  "Waveform: sine, saw, triangle, square or noise (default sine)")
      ->group(properties);
  command.add_flag("--fm", options.fm, "Enable frequency modulation (sine only)")
      ->group(properties);
  auto* frequency =
      command.add_option("--frequency", options.frequency, "Frequency in Hz (default 440)")
          ->check(finiteNumber)
          ->group(properties);
  command
      .add_option("--pitch", options.pitch,
                  "Pitch as OCTAVE,SEMITONE,CENTS, e.g. 4,9,0 for 440 Hz (with a negative "
                  "octave write --pitch=-1,0,0)")
      ->excludes(frequency)
      ->group(properties);
  auto* amplitude = command
                        .add_option("--amplitude", options.amplitude,
                                    "Peak value in sample units (default half scale: 16384 for "
                                    "i16, 1073741696 for i32, 0.5 for floats)")
                        ->check(finiteNumber)
                        ->group(properties);
  command
      .add_option("--level", options.level,
                  "Peak level in dBFS, relative to the full scale of the format (32768 for i16, "
                  "2147483648 for i32, 1 for floats)")
      ->check(finiteNumber)
      ->excludes(amplitude)
      ->group(properties);
  command
      .add_option("--mod-frequency", options.modFrequency,
                  "Modulation frequency in Hz (with --fm; default 10)")
      ->check(finiteNumber)
      ->group(properties);
  command
      .add_option("--mod-index", options.modIndex,
                  "Modulation index in radians (with --fm; default 10)")
      ->check(finiteNumber)
      ->group(properties);
  command.add_flag("--mute", options.mute, "Mute the output")->group(properties);
}

void addLengthOptions(CLI::App& command, LengthOptions& length, const char* defaultLength) {
  auto* seconds = command
                      .add_option("--seconds", length.seconds,
                                  std::string("Length in seconds (default ") + defaultLength + ")")
                      ->check(finiteNumber)
                      ->check(CLI::PositiveNumber);
  command.add_option("--samples", length.samples, "Length in elements")
      ->check(CLI::Range(std::int64_t{1}, std::numeric_limits<std::int64_t>::max()))
      ->excludes(seconds);
}

std::int64_t elementCount(const LengthOptions& length, std::int32_t rate, double defaultSeconds) {
  if (length.samples) {
    return *length.samples;
  }
  const double seconds = length.seconds.value_or(defaultSeconds);
  const double count = std::round(seconds * rate);
  if (count < 1.0) {
    throw UsageError("--seconds: " + std::to_string(seconds) + " s is less than one element at " +
                     std::to_string(rate) + " Hz");
  }
  if (count > 9.0e15) {
    throw UsageError("--seconds: " + std::to_string(seconds) + " s is too long");
  }
  return static_cast<std::int64_t>(count);
}
