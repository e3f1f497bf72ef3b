#include "tool/render_command.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "tool/clip_count.h"
#include "tool/generator_session.h"
#include "tool/progress.h"
#include "tool/sound_file.h"
#include "tool/tool_error.h"

namespace {

struct RenderOptions {
  GeneratorOptions generator;
  LengthOptions length;
  std::string output;
};

void writeRaw(const void* elements, std::size_t bytes) {
  if (std::fwrite(elements, 1, bytes, stdout) != bytes) {
    throw ToolError(std::string("-: cannot write: ") + std::strerror(errno));
  }
}

void render(const RenderOptions& options) {
  const bool raw = options.output == "-";
  if (raw && isatty(STDOUT_FILENO) != 0) {
    throw UsageError("-: standard output is a terminal; send the raw samples to a pipe or a file");
  }
  GeneratorSession session(options.generator);
  const PinFormat& format = session.format();
  const std::int64_t count = elementCount(options.length, session.rate(), 1.0);
  if (!raw) {
    // Before anything is created.
    checkLength(options.output, containerFor(options.output, format), format, count);
  }

  std::unique_ptr<SoundFileWriter> file;
  if (!raw) {
    file = std::make_unique<SoundFileWriter>(options.output, format, session.rate(), count);
  }
  const std::size_t size = elementSize(format.element);
  const bool countOutside = isFloat(format.element);
  std::int64_t outside = 0;
  ClipCount clips(options.generator, session, count);
  Progress progress("rendering " + options.output, count);
  session.render(
      count,
      [&](const void* elements, std::size_t n) {
        if (countOutside) {
          for (std::size_t i = 0; i < n; ++i) {
            if (!(std::fabs(elementValue(elements, i, format.element)) <= 1.0)) {
              ++outside;
            }
          }
        }
        if (raw) {
          writeRaw(elements, n * size);
        } else {
          file->write(elements, n);
        }
      },
      [&](std::int64_t done) { progress.update(done); });
  if (raw) {
    if (std::fflush(stdout) != 0) {
      throw ToolError(std::string("-: cannot write: ") + std::strerror(errno));
    }
  } else {
    file->commit();
  }
  clips.report(options.output);
  if (outside > 0) {
    std::cerr << "quorvanel: warning: " << options.output << ": " << outside << " of " << count
              << " samples lie outside [-1, 1]\n";
  }
}

}  // namespace

void addRenderCommand(CLI::App& tool) {
  auto options = std::make_shared<RenderOptions>();
  CLI::App* command = tool.add_subcommand(
      "render",
      "Render the module's output to an audio file (.wav, .flac, .aiff, .au) or, with "
      "-, raw samples of the pin's type to standard output");
  addGeneratorOptions(*command, options->generator);
  addLengthOptions(*command, options->length, "1");
  command->add_option("OUT", options->output, "Output file, or - for standard output")->required();
  command->callback([options] { render(*options); });
}
