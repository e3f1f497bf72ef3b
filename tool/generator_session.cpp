/*
 * Sets up one instance of the module from the parsed options and draws its output cycle by cycle.
 * The constructor chooses the pin format, loads or shares the library, creates the host and then
 * applies the settings as property edits, in an order that matters because some properties can be
 * edited only in certain states of others. Edits go through edit, which turns a refusal into an
 * error naming the option; editDouble adds a range check and reads the value back. Once the
 * settings are in place, skipNoise may advance the noise generator, and render then hands the
 * elements to a sink.
 */
#include "tool/generator_session.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "host/property_ids.h"
#include "maths/pitch/level.h"
#include "tool/module_location.h"
#include "tool/progress.h"
#include "tool/property_values.h"
#include "tool/suggestion.h"
#include "tool/tool_error.h"

namespace {

// Lower case letters and digits only: "Saw Tooth" and "saw-tooth" both give "sawtooth".
std::string normalized(const std::string& text) {
  std::string result;
  for (const char c : text) {
    // The cast matters: a plain char may be negative, for which isalnum and tolower are undefined.
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return result;
}

// A name matches a label that it spells out, or any one word of it: "saw" is "Saw Tooth",
// "noise" is "White Noise".
bool namesLabel(const std::string& name, const std::string& label) {
  const std::string wanted = normalized(name);
  // A name of punctuation alone, such as "-", normalizes to nothing and would otherwise match a
  // label word that does the same.
  if (wanted.empty()) {
    return false;
  }
  if (wanted == normalized(label)) {
    return true;
  }
  // The words are compared one at a time, so part of a word or two words out of three do not
  // match: "whit" is not "White Noise".
  std::istringstream words(label);
  std::string word;
  while (words >> word) {
    if (wanted == normalized(word)) {
      return true;
    }
  }
  return false;
}

// Turns the null pointer of a failed search into a ToolError, so callers can use the result
// without a check.
const DeclaredProperty& declared(SubstituteHost& host, std::int32_t id) {
  const DeclaredProperty* property = host.sheet().find(id);
  if (property == nullptr) {
    throw ToolError("the module declares no property " + std::to_string(id));
  }
  return *property;
}

// The pin format: --format's, or else the integer one whose samples have the sample width asked
// for (i16 for 16 bits, the default; i32 for 24-in-32).
const PinFormat& formatFor(const GeneratorOptions& options) {
  // A named format wins whatever the sample width; the width then only affects what the host
  // reports.
  if (options.format) {
    return pinFormatNamed(*options.format);
  }
  const std::int32_t width = options.sampleWidth.value_or(16);
  for (const PinFormat& format : pinFormats()) {
    // The first match in the table is taken. Block and floating formats are passed over, so they
    // are used only when named.
    if (!format.block && !format.element.floating && format.element.sampleWidth == width) {
      return format;
    }
  }
  throw ToolError("no pin format has " + std::to_string(width) + "-bit samples");
}

// The sample width the host reports: --sample-width's, or the one that matches the pin.
std::int32_t sampleWidthFor(const GeneratorOptions& options) {
  // With --format i32 and no --sample-width this gives 24, the width listed for that element.
  return options.sampleWidth.value_or(formatFor(options).element.sampleWidth);
}

// The module's source names that a person types: each label and each word of it.
std::vector<std::string> sourceWords(const DeclaredProperty& source) {
  // Candidates for the suggestion after an unknown name, normalized like the name itself so that
  // case and punctuation do not count as differences. "Saw Tooth" gives "sawtooth", "saw" and
  // "tooth".
  std::vector<std::string> words;
  for (const PropertyChoice& choice : source.choices) {
    words.push_back(normalized(choice.label));
    std::istringstream parts(choice.label);
    std::string word;
    while (parts >> word) {
      words.push_back(normalized(word));
    }
  }
  return words;
}

}  // namespace

// The null library tells the other constructor to load the module itself.
GeneratorSession::GeneratorSession(const GeneratorOptions& options, bool warnings)
    : GeneratorSession(options, nullptr, warnings) {}

// The order of the edits is part of the contract. The source comes before the FM switch and the
// frequency or pitch, whose editability depends on it, and the FM switch comes before the
// modulation values, which cannot be edited while it is off. An exception at any step leaves no
// session behind.
GeneratorSession::GeneratorSession(const GeneratorOptions& options,
                                   std::shared_ptr<const ModuleLibrary> library, bool warnings)
    : warnings_(warnings),
      modulePath_(library != nullptr       ? library->path()
                  : options.module.empty() ? defaultModulePath()
                                           : options.module),
      format_(&formatFor(options)),
      valuePin_(options.valuePin) {
  // Checked before the library is touched, so this mistake is reported even if the module could
  // not be loaded.
  if (valuePin_ && format_->block) {
    throw UsageError("--value: " + format_->name + " is a block format; take " +
                     listedPinFormats("or", false));
  }
  const ElementFormat& element = format_->element;
  // Only a width that was typed can disagree with the pin. The mismatch is allowed: with --format
  // i16 --sample-width 24 the host reports 24 bits while the pin still carries i16.
  if (options.sampleWidth && warnings && *options.sampleWidth != element.sampleWidth) {
    std::cerr << "quorvanel: warning: --sample-width " << *options.sampleWidth << " does not "
              << "match the " << format_->name << " pin (" << element.samples << ")"
              << "; the default amplitude stays half scale of " << format_->name << "\n";
  }
  try {
    // A shared library skips both the file check and the load, so the file at its path is not
    // looked at again.
    if (library == nullptr) {
      checkModuleFile(modulePath_);
      library = std::make_shared<const ModuleLibrary>(modulePath_);
    }
    // Stored before the host is made from its exports. As library_ is declared before host_, the
    // host is destroyed first and the library is still held at that moment.
    library_ = std::move(library);
    host_ = std::make_unique<SubstituteHost>(
        library_->exports(), HostSettings{options.buffer, options.rate, sampleWidthFor(options)});
  } catch (const HostError& error) {
    throw ToolError(error.what());
  }
  applyPinFormat();
  if (options.source) {
    applySource(*options.source);
  }
  if (options.fm) {
    // A named variable, because edit takes a pointer to a value that is not const.
    std::int32_t on = 1;
    edit("--fm", PROP_FM_ENABLE, &on);
  }
  if (options.frequency) {
    editDouble("--frequency", PROP_FREQUENCY, *options.frequency);
  }
  if (options.pitch) {
    applyPitch(*options.pitch);
  }
  applyAmplitude(options);
  if (options.modFrequency) {
    editDouble("--mod-frequency", PROP_MOD_FREQUENCY, *options.modFrequency);
  }
  if (options.modIndex) {
    editDouble("--mod-index", PROP_MOD_INDEX, *options.modIndex);
  }
  if (options.mute) {
    std::int32_t on = 1;
    edit("--mute", PROP_MUTE, &on);
  }
  // Read back from the host rather than taken from the options, so the module's default source is
  // covered as well.
  std::int32_t source = 0;
  host_->read(PROP_SOURCE, &source);
  // Whatever name chose it: "noise", "white", "White Noise".
  if (options.noiseSkip > 0 && source != SRC_NOISE) {
    throw UsageError("--noise-skip: only with --source noise (the source is " + sourceLabel() +
                     ")");
  }
  const double frequency = readDouble(PROP_FREQUENCY);
  // Half the rate is computed as a double: 24000 Hz at 48000, and 22050.5 Hz at 44101. The limit
  // itself already warns, and the negated comparison would catch a NaN too.
  if (warnings_ && source != SRC_NOISE && !(frequency < rate() * 0.5)) {
    std::cerr << "quorvanel: warning: " << numberText(frequency) << " Hz is not below half the "
              << "sample rate: the module writes silence\n";
  }
  // Last, so that no steps are drawn for settings that turn out to be refused.
  skipNoise(options.noiseSkip);
}

// Moves the generator on by letting a temporary second instance render noise that is thrown away;
// host_ itself runs no cycle. It has to be called on the thread that will render, since another
// thread has a generator of its own.
void GeneratorSession::skipNoise(std::int64_t steps) {
  // The generator steps its 32-bit state as s * a + c modulo 2^32, with a one more than a multiple
  // of 4 and c odd: it passes through every state before it comes back, so its period is 2^32
  // and a skip of N steps leaves it where N modulo 2^32 steps do.
  constexpr std::int64_t PERIOD = std::int64_t{1} << 32;
  // For example, 4294967301 steps become 5, and any exact multiple of 2^32 becomes 0 and draws
  // nothing.
  steps %= PERIOD;
  if (steps == 0) {
    return;
  }
  // The generator is the thread's, shared by every instance on it: a second instance on a block
  // pin draws the steps, a block at a time, also for a value pin (one step a cycle).
  constexpr std::int32_t CHUNK = 1 << 16;
  // The drawing pin must hold elements of the size of a float, because the output goes into a
  // vector of float. It is chosen apart from the session's own format, which may be an integer.
  const PinFormat* drawer = nullptr;
  for (const PinFormat& format : pinFormats()) {
    if (!format.block && format.element.floating && format.element.size == sizeof(float)) {
      drawer = &format;
    }
  }
  try {
    SubstituteHost skipper(library_->exports(), host_->settings());
    // The null test comes first, so the pointer is not followed when no format was found. The
    // false asks for a pin that is not a value pin, which yields many steps in a cycle.
    if (drawer == nullptr || !skipper.proposePinFormat(formatFlags(*drawer, false))) {
      throw ToolError("--noise-skip: the module refused the pin format that draws the steps");
    }
    std::int32_t noise = SRC_NOISE;
    if (skipper.trySet(PROP_SOURCE, &noise) != EditResult::applied) {
      throw ToolError("--noise-skip: the module refused the noise source");
    }
    // One buffer of 65536 floats is reused for each round, and no round asks for more than that.
    std::vector<float> dropped(CHUNK);
    std::optional<Progress> progress;
    if (warnings_) {
      progress.emplace("skipping noise", steps);
    }
    for (std::int64_t done = 0; done < steps;) {
      // The last round takes what is left: 100000 steps are drawn as 65536 and then 34464. The
      // minimum is taken in 64 bits, so the cast to 32 bits cannot overflow.
      const auto now = static_cast<std::int32_t>(std::min<std::int64_t>(steps - done, CHUNK));
      skipper.processInto(dropped.data(), now);
      done += now;
      if (progress) {
        progress->update(done);
      }
    }
  } catch (const HostError& error) {
    throw ToolError(error.what());
  }
}

// Elements are handed over until `count` is reached; a count of zero or less runs no cycle.
void GeneratorSession::render(std::int64_t count, const Sink& sink,
                              const std::function<void(std::int64_t)>& onCycle) {
  const auto perCycle = static_cast<std::int64_t>(valuePin_ ? 1 : host_->settings().bufferLength);
  std::int64_t done = 0;
  while (done < count) {
    host_->process();
    // The last cycle is run whole but handed over in part: 600 elements with a buffer of 256 go
    // out as 256, 256 and 88. The other 168 are dropped, so a further call would not continue
    // right after the last element delivered.
    const std::int64_t now = std::min(perCycle, count - done);
    sink(host_->samples(), static_cast<std::size_t>(now));
    done += now;
    if (onCycle) {
      onCycle(done);
    }
  }
}

// Looks up the current value among the declared choices, and falls back to the bare number if none
// of them has it.
std::string GeneratorSession::sourceLabel() {
  std::int32_t source = 0;
  host_->read(PROP_SOURCE, &source);
  for (const PropertyChoice& choice : declared(*host_, PROP_SOURCE).choices) {
    if (choice.value == source) {
      return choice.label;
    }
  }
  return std::to_string(source);
}

// Only for properties that hold one double: the same read fills a 32-bit integer for the source
// and three doubles for the pitch.
double GeneratorSession::readDouble(std::int32_t id) {
  double value = 0.0;
  host_->read(id, &value);
  return value;
}

// Starts from a copy of the current pin, so only the format flags change and the other fields go
// back as they were.
void GeneratorSession::applyPinFormat() {
  PinRecord proposal = host_->pin();
  proposal.formatFlags = formatFlags(*format_, valuePin_);
  edit("--format", PROP_PIN_TYPE, &proposal);
  // An edit that was applied need not have kept the flags, so they are read back and compared.
  if (host_->pin().formatFlags != proposal.formatFlags) {
    throw ToolError("--format: the module refused the pin format " + format_->name +
                    (valuePin_ ? " as a value pin" : ""));
  }
}

// The name must match exactly one label. If two labels share a word, that word alone is refused as
// ambiguous, and a suggestion is added only when nothing matched.
void GeneratorSession::applySource(const std::string& name) {
  const DeclaredProperty& source = declared(*host_, PROP_SOURCE);
  std::vector<const PropertyChoice*> matches;
  std::string labels;
  for (const PropertyChoice& choice : source.choices) {
    if (namesLabel(name, choice.label)) {
      matches.push_back(&choice);
    }
    labels += (labels.empty() ? "" : ", ") + choice.label;
  }
  if (matches.size() != 1) {
    throw UsageError("--source: " + name + (matches.empty() ? " is none" : " names more than one") +
                     " of the module's sources (" + labels + ")" +
                     (matches.empty() ? didYouMean(normalized(name), sourceWords(source)) : ""));
  }
  std::int32_t value = matches.front()->value;
  edit("--source", PROP_SOURCE, &value);
}

// Reads three numbers with from_chars, which ignores the locale and skips no leading spaces, so
// "4, 9, 0" is refused.
void GeneratorSession::applyPitch(const std::string& text) {
  double pitch[3];
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int k = 0; k < 3; ++k) {
    const auto parsed = std::from_chars(at, end, pitch[k]);
    // The first two numbers must be followed at once by a comma and the third by the end of the
    // text. "4,9" fails at its second number, and "4,9,0,1" at its third.
    const bool separated = k < 2 ? parsed.ptr != end && *parsed.ptr == ',' : parsed.ptr == end;
    if (parsed.ec != std::errc() || !separated || !std::isfinite(pitch[k])) {
      throw UsageError("--pitch: " + text + " is not OCTAVE,SEMITONE,CENTS (e.g. 4,9,0)");
    }
    at = parsed.ptr + 1;
  }
  // Copied before the edit, which receives a pointer through which `pitch` could be changed.
  const double asked[3] = {pitch[0], pitch[1], pitch[2]};
  edit("--pitch", PROP_PITCH, pitch);
  double stored[3];
  host_->read(PROP_PITCH, stored);
  for (int k = 0; k < 3; ++k) {
    if (stored[k] != asked[k] && warnings_) {
      std::cerr << "quorvanel: warning: --pitch " << text << ": the module stored "
                << numberText(stored[0]) << "," << numberText(stored[1]) << ","
                << numberText(stored[2]) << " (" << numberText(readDouble(PROP_FREQUENCY))
                << " Hz)\n";
      // One warning already shows all three stored numbers, so further differences are not
      // reported.
      break;
    }
  }
}

// An amplitude is set in each case, even with neither option given. A level is scaled to the
// format: a ratio of 0.5 on a full scale of 2^15 is an amplitude of 16384.
void GeneratorSession::applyAmplitude(const GeneratorOptions& options) {
  if (options.amplitude) {
    editDouble("--amplitude", PROP_AMPLITUDE, *options.amplitude);
  } else if (options.level) {
    // The full scale is 1, 2^15 or 2^31: the product is exact, or +infinity.
    const double amplitude = format_->element.fullScale * amplitudeRatio(*options.level);
    const DeclaredProperty& property = declared(*host_, PROP_AMPLITUDE);
    if (!std::isfinite(amplitude)) {
      // Said in the option's own unit: the amplitude it gives has no number.
      throw UsageError("--level: " + numberText(*options.level) + " dBFS is an amplitude beyond " +
                       numberText(std::numeric_limits<double>::max()) + ", outside the range " +
                       numberText(property.lowerLimit) + " to " + numberText(property.upperLimit) +
                       " of \"" + property.name + "\"");
    }
    // Goes through the same range check as --amplitude, so a finite level that is too high is
    // still refused there.
    editDouble("--level", PROP_AMPLITUDE, amplitude);
  } else {
    // The module's default follows the sample width the host reports, not the pin.
    editDouble("--amplitude", PROP_AMPLITUDE, format_->element.defaultAmplitude);
  }
}

// The one way in which the settings reach host_. `value` must point to the type the property
// holds, since nothing here checks it. Only an applied edit returns; the other results throw.
void GeneratorSession::edit(const char* option, std::int32_t id, void* value) {
  switch (host_->trySet(id, value)) {
    case EditResult::applied:
      return;
    case EditResult::notEditable:
      throw ToolError(std::string(option) + ": \"" + declared(*host_, id).name +
                      "\" is not editable " + whyNotEditable(id));
    // No label can be looked up for a property that is not declared, so the error after the switch
    // gives its number.
    case EditResult::unknown:
      break;
  }
  throw ToolError(std::string(option) + ": the module declares no property " + std::to_string(id));
}

// Differs from edit in treating a value outside the declared range as a usage error before the
// module sees it. Both limits are allowed values.
void GeneratorSession::editDouble(const char* option, std::int32_t id, double value) {
  const DeclaredProperty& property = declared(*host_, id);
  if (property.descriptorKind == DESC_RANGE &&
      (value < property.lowerLimit || value > property.upperLimit)) {
    throw UsageError(std::string(option) + ": " + numberText(value) + " is outside the range " +
                     numberText(property.lowerLimit) + " to " + numberText(property.upperLimit) +
                     " of \"" + property.name + "\"");
  }
  edit(option, id, &value);
  // Within the range the module may still store another value. That is a warning and not an error,
  // and the comparison is exact, so even a rounding difference is reported.
  const double stored = readDouble(id);
  if (stored != value && warnings_) {
    std::cerr << "quorvanel: warning: " << option << " " << numberText(value) << ": the module "
              << "stored " << numberText(stored) << "\n";
  }
}

// Supplies the end of the sentence that edit begins with "is not editable". The reason is chosen
// by property, not asked of the module, so a property with a condition of its own needs a case
// here or gets only "now".
std::string GeneratorSession::whyNotEditable(std::int32_t id) {
  switch (id) {
    case PROP_FREQUENCY:
    case PROP_PITCH:
      return "while the source is " + sourceLabel();
    case PROP_FM_ENABLE:
      return "while the source is " + sourceLabel() + ": frequency modulation is for the sine only";
    case PROP_MOD_FREQUENCY:
    case PROP_MOD_INDEX:
      return "while \"" + declared(*host_, PROP_FM_ENABLE).name + "\" is off: add --fm";
    default:
      return "now";
  }
}
