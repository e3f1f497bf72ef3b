/*
 * Registers the render subcommand and runs it. The session's render hands over blocks of elements;
 * each is inspected for values worth a warning, then written to a SoundFileWriter or, for "-", to
 * standard output as it is. Checks on the output come before the writer is made, and commit comes
 * only after the whole render and the clip report, so an exception on the way leaves the output
 * uncommitted. The warnings on sample values come last and do not make the render fail.
 */
#include "tool/render_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "tool/clip_count.h"
#include "tool/generator_session.h"
#include "tool/message.h"
#include "tool/module_location.h"
#include "tool/progress.h"
#include "tool/property_values.h"
#include "tool/sound_file.h"
#include "tool/tool_error.h"

namespace {

struct RenderOptions {
  GeneratorOptions generator;
  LengthOptions length;
  std::string output;
};

void writeRaw(const void* elements, std::size_t bytes) {
  // fwrite returns less than it was asked for only on an error, so a short count is not retried.
  if (std::fwrite(elements, 1, bytes, stdout) != bytes) {
    throw ToolError(std::string("-: cannot write: ") + std::strerror(errno));
  }
}

void render(const RenderOptions& options) {
  const bool raw = options.output == "-";
  // Tested before the session is built, so a mistaken call fails without loading anything.
  if (raw && isatty(STDOUT_FILENO) != 0) {
    throw UsageError("-: standard output is a terminal; send the raw samples to a pipe or a file");
  }
  GeneratorSession session(options.generator);
  const PinFormat& format = session.format();
  const std::int64_t count = elementCount(options.length, session.rate(), 1.0);
  // Stays false for raw output, which keeps all the bits, so no lost bits are counted there.
  bool to24Bits = false;
  if (!raw) {
    // Before anything is created.
    const Container& container = containerFor(options.output, format);
    checkLength(options.output, container, format, count);
    checkRate(options.output, container, format, session.rate());
    checkStreamable(options.output, container);
    to24Bits = writesIn24Bits(container, format.element);
    checkNotModule(options.output, session.modulePath());
  }

  // Stays null for raw output; the block callback and the commit test raw before using it.
  std::unique_ptr<SoundFileWriter> file;
  if (!raw) {
    file = std::make_unique<SoundFileWriter>(options.output, format, session.rate(), count);
  }
  const ElementFormat& element = format.element;
  const std::size_t size = element.size;
  // Floating elements go out as they are: those outside the range are counted as written.
  const bool countOutside = element.floating;
  std::int64_t outside = 0;
  std::int64_t notANumber = 0;
  std::int64_t lowBitsLost = 0;
  ClipCount clips(options.generator, session, count);
  Progress progress("rendering " + printable(options.output), count);
  session.render(
      count,
      [&](const void* elements, std::size_t n) {
        if (countOutside) {
          for (std::size_t i = 0; i < n; ++i) {
            const double value = element.read(elements, i);
            // NaN has to be tested first: it fails both comparisons below, so the negated range
            // test would count it as outside.
            if (std::isnan(value)) {
              ++notANumber;
            } else if (!(value >= element.lowest && value <= element.highest)) {
              ++outside;
            }
          }
        }
        if (to24Bits) {
          // Only the top 24 bits of each 32-bit sample are kept. 0x12345678 loses 0x78 and is
          // counted; 0x12345600 loses nothing and is not.
          const auto* samples = static_cast<const std::int32_t*>(elements);
          lowBitsLost +=
              std::count_if(samples, samples + n, [](std::int32_t v) { return (v & 0xFF) != 0; });
        }
        if (raw) {
          writeRaw(elements, n * size);
        } else {
          file->write(elements, n);
        }
      },
      [&](std::int64_t done) { progress.update(done); });
  // The count's failure, if any, comes before the output takes its name: once it has, the
  // render has succeeded.
  clips.report(options.output);
  if (raw) {
    // fwrite may have left data in the buffer, so a full disk or a closed pipe can show up only at
    // this flush.
    if (std::fflush(stdout) != 0) {
      throw ToolError(std::string("-: cannot write: ") + std::strerror(errno));
    }
  } else {
    file->commit();
  }
  const std::string ofCount = " of " + std::to_string(count) + " samples";
  if (outside > 0) {
    warn(options.output + ": " + std::to_string(outside) + ofCount + " lie outside [" +
         numberText(element.lowest) + ", " + numberText(element.highest) + "]");
  }
  if (lowBitsLost > 0) {
    warn(options.output + ": " + std::to_string(lowBitsLost) + ofCount +
         " lose bits below the 24 that FLAC holds (the lowest 8 of i32)");
  }
  if (notANumber > 0) {
    warn(options.output + ": " + std::to_string(notANumber) + ofCount + " are NaN");
  }
}

}  // namespace

void addRenderCommand(CLI::App& tool) {
  // Held by the callback too, as the parser fills the options after this function has returned.
  auto options = std::make_shared<RenderOptions>();
  CLI::App* command = tool.add_subcommand(
      "render",
      "Render the module's output to an audio file (.wav, .rf64, .w64, .flac, .aiff, .caf, .au) "
      "or, with -, raw samples of the pin's type to standard output");
  addGeneratorOptions(*command, options->generator);
  addLengthOptions(*command, options->length, "1");
  command
      ->add_option("OUT", options->output,
                   "Output file, or - for standard output (a name that starts with '-': ./-x.wav)")
      ->required();
  command->callback([options] { render(*options); });
}
