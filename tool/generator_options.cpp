/*
 * Declares the command-line options and turns what was typed into plain settings.
 * addGeneratorOptions and addLengthOptions bind each option to a field of a struct that the caller
 * owns, and parsing fills those fields later, so the struct must outlive the parse. An optional
 * field stays empty when its option is absent, which lets later code tell a default from a typed
 * value. Checks that need only the text or a fixed range are made here, while the source name and
 * the pitch are kept as raw text. After parsing, elementCount turns the length options into a
 * number of elements for a known rate.
 */
#include "tool/generator_options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tool/number_text.h"
#include "tool/pin_format.h"
#include "tool/property_values.h"
#include "tool/tool_error.h"

namespace {

constexpr std::int64_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t INT64_HIGHEST = std::numeric_limits<std::int64_t>::max();
// The first count a signed 64-bit count does not hold, exact as a double.
constexpr double TWO_TO_63 = 9223372036854775808.0;

// A field of each element type as the help gives it: "16384 for i16, 1073741696 for i32, 0.5 for
// floats", the narrowest integer first, and the floating types together where they agree.
std::string valuesPerElement(double ElementFormat::*field) {
  // Integers and floats are gathered apart, because only the floats may be merged into one entry.
  std::vector<std::string> integers;
  std::vector<std::string> floats;
  std::vector<double> floatValues;
  for (const PinFormat& format : pinFormats()) {
    // Block formats are left out, so the help quotes only the plain element types.
    if (format.block) {
      continue;
    }
    const double value = format.element.*field;
    const std::string entry = numberText(value) + " for " + format.name;
    if (format.element.floating) {
      floats.push_back(entry);
      floatValues.push_back(value);
    } else {
      // Inserting at the front reverses the order of the table: i32 listed before i16 comes out as
      // i16, then i32. The narrowest comes first only while the table lists the wider integers
      // first.
      integers.insert(integers.begin(), entry);
    }
  }
  // Looks for the first two neighbours that differ; finding none means that all the values are
  // equal. An empty list also finds none, hence the separate check for emptiness before front() is
  // read.
  const bool floatsAgree = std::adjacent_find(floatValues.begin(), floatValues.end(),
                                              std::not_equal_to<>()) == floatValues.end();
  if (floatsAgree && !floatValues.empty()) {
    floats = {numberText(floatValues.front()) + " for floats"};
  }
  std::string text;
  for (const std::vector<std::string>* part : {&integers, &floats}) {
    for (const std::string& entry : *part) {
      // The text is empty only before the first entry, so the separator falls between entries,
      // also where the integers end and the floats begin.
      text += (text.empty() ? "" : ", ") + entry;
    }
  }
  return text;
}

}  // namespace

// The callbacks keep a reference to `options` and write through it during parsing. The help texts
// are built here from the pin format table, so they follow any change to it.
void addGeneratorOptions(CLI::App& command, GeneratorOptions& options) {
  command
      .add_option_function<std::string>(
          "--module",
          [&options](const std::string& path) {
            // An unset shell variable ("--module $M") is not a request for the default module.
            if (path.empty()) {
              throw UsageError("--module: expected the path of a module library, got an empty one");
            }
            options.module = path;
          },
          "Module library to load (default: the one built beside this tool)")
      ->type_name("PATH");
  const std::string host = "Host";
  // What is stored is the name held by the table entry that was looked up, not the text as typed.
  command
      .add_option_function<std::string>(
          "--format",
          [&options](const std::string& name) { options.format = pinFormatNamed(name).name; },
          "Pin format: " + listedPinFormats("or") + " (default i16, or i32 with --sample-width 24)")
      ->type_name("FORMAT")
      ->group(host);
  command.add_flag("--value", options.valuePin, "A value pin: one element per cycle")->group(host);
  // The upper limit is that of the 32-bit field that receives the rate.
  addWholeOption(command, "--rate", options.rate, 1, INT32_HIGHEST, "Hz",
                 "Sample rate in Hz (default 48000)")
      ->group(host);
  // At most 1048576 elements a cycle.
  addWholeOption(command, "--buffer", options.buffer, 1, 1 << 20, "elements per cycle",
                 "Elements per cycle (default 256)")
      ->group(host);
  command
      .add_option_function<std::string>(
          "--sample-width",
          [&options](const std::string& text) {
            // The text itself is compared, not a number, so "16.0" or "024" is refused too.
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
  // Kept as typed: the names it may take are the labels that the module declares, known only once
  // the module is loaded.
  command
      .add_option("--source", options.source,
                  "Waveform: sine, saw, triangle, square or noise (default sine); saw, triangle "
                  "and square are not band-limited and alias at high frequencies; the noise is "
                  "the same sequence every run (see --noise-skip)")
      ->group(properties);
  command.add_flag("--fm", options.fm, "Enable frequency modulation (sine only)")
      ->group(properties);
  // The pointer is kept so that --pitch can exclude this option: both set the same tone, and
  // giving the two together is a parse error.
  auto* frequency = addDecimalOption(command, "--frequency", options.frequency, "a number of Hz",
                                     "Frequency in Hz (default 440)")
                        ->group(properties);
  command
      .add_option("--pitch", options.pitch,
                  "Pitch as OCTAVE,SEMITONE,CENTS, e.g. 4,9,0 for 440 Hz (with a negative "
                  "octave write --pitch=-1,0,0)")
      ->excludes(frequency)
      ->group(properties);
  // Kept for the same reason: --level ends up as an amplitude too, so only one of the two may be
  // given.
  auto* amplitude =
      addDecimalOption(command, "--amplitude", options.amplitude, "a number of sample units",
                       "Peak value in sample units (default half scale: " +
                           valuesPerElement(&ElementFormat::defaultAmplitude) + ")")
          ->group(properties);
  addDecimalOption(command, "--level", options.level, "a level in dBFS",
                   "Peak level in dBFS, relative to the full scale of the format (" +
                       valuesPerElement(&ElementFormat::fullScale) + ")")
      ->excludes(amplitude)
      ->group(properties);
  addDecimalOption(command, "--mod-frequency", options.modFrequency, "a number of Hz",
                   "Modulation frequency in Hz (with --fm; default 10)")
      ->group(properties);
  addDecimalOption(command, "--mod-index", options.modIndex, "a number of radians",
                   "Modulation index in radians (with --fm; default 10)")
      ->group(properties);
  command.add_flag("--mute", options.mute, "Mute the output")->group(properties);
  addWholeOption(command, "--noise-skip", options.noiseSkip, 0, INT64_HIGHEST, "generator steps",
                 "Noise generator steps to draw and drop before the output, for another stretch "
                 "of the noise (with --source noise; the noise is otherwise the same every run; "
                 "taken modulo 2^32, the generator's period)")
      ->group(properties);
}

// `defaultLength` appears only in the help text. The length really used when neither option is
// given is the `defaultSeconds` passed to elementCount, so a caller has to keep the two in step.
void addLengthOptions(CLI::App& command, LengthOptions& length, const char* defaultLength) {
  auto* seconds = addParsedOption(command, "--seconds", length.seconds,
                                  std::string("Length in seconds (default ") + defaultLength + ")",
                                  [](const std::string& name, const std::string& text) {
                                    const double value =
                                        parseDecimal(name, text, "a positive number of seconds");
                                    // Written as a negated comparison so that a NaN is refused
                                    // along with zero and negative numbers.
                                    if (!(value > 0.0)) {
                                      throw UsageError(name +
                                                       ": expected a positive number of "
                                                       "seconds, got " +
                                                       text);
                                    }
                                    return value;
                                  });
  addWholeOption(command, "--samples", length.samples, 1, INT64_HIGHEST, "samples",
                 "Length in elements")
      ->excludes(seconds);
}

// An explicit sample count is returned as it is and needs no rate. Otherwise seconds are
// multiplied by the rate and rounded: 0.5 s at 48000 Hz is 24000 elements, and 0.00001 s is 0.48,
// which rounds to 0 and is raised to 1.
std::int64_t elementCount(const LengthOptions& length, std::int32_t rate, double defaultSeconds) {
  if (length.samples) {
    return *length.samples;
  }
  const double seconds = length.seconds.value_or(defaultSeconds);
  // Whole samples, at least one: a positive length shorter than half a sample is one.
  const double count = std::max(1.0, std::round(seconds * rate));
  // Must come before the cast, which is undefined for a double outside the 64-bit range. The
  // comparison is strict because 2^63 itself does not fit, and it also stops infinity. For
  // example, 1e15 s at 48000 Hz is 4.8e19, above about 9.22e18.
  if (!(count < TWO_TO_63)) {
    throw UsageError("--seconds: " + numberText(seconds) + " s is more samples than a 64-bit " +
                     "count holds at " + std::to_string(rate) + " Hz");
  }
  return static_cast<std::int64_t>(count);
}
