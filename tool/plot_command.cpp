/*
 * Renders a stretch of the generator's signal into memory and draws it as two panels, waveform
 * above spectrum, in a PNG or SVG file. addPlotCommand binds the options and defers to plot, which
 * checks the extension and the length before rendering, collects the samples as doubles and hands
 * them to drawPlot. The output is opened only after the render, and committed only once cairo
 * reports success, so a failure on the way leaves an earlier regular file as it was. Cairo's bytes
 * reach the file through writeToDescriptor, whose Destination carries the system's error back to
 * plot's message.
 */
#include "tool/plot_command.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/property_ids.h"
#include "tool/clip_count.h"
#include "tool/generator_session.h"
#include "tool/message.h"
#include "tool/module_location.h"
#include "tool/number_text.h"
#include "tool/output_file.h"
#include "tool/plot_axes.h"
#include "tool/property_values.h"
#include "tool/spectrum.h"
#include "tool/suggestion.h"
#include "tool/tool_error.h"

namespace {

// The most elements a plot renders: the signal, the transform's input and its output take about
// 32 bytes an element, half a gigabyte at the limit.
constexpr std::int64_t PLOT_LIMIT = std::int64_t{1} << 24;

struct PlotOptions {
  GeneratorOptions generator;
  LengthOptions length;
  int width = 1000;
  int height = 700;
  double periods = 4.0;
  std::string output;
};

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Where cairo writes, and why the write failed.
struct Destination {
  int descriptor;
  int error = 0;
};

// Cairo's write callback. A short write is legal on a descriptor, so it loops until the whole
// block is out; cairo itself learns only that a write failed, and errno is kept in the closure for
// the message.
cairo_status_t writeToDescriptor(void* closure, const unsigned char* data, unsigned int length) {
  auto& destination = *static_cast<Destination*>(closure);
  while (length > 0) {
    const ssize_t written = ::write(destination.descriptor, data, length);
    if (written <= 0) {
      // A write that returns 0 sets no errno, so it is recorded as a full disk; otherwise the loop
      // would spin or the message would lack a cause.
      destination.error = written < 0 ? errno : ENOSPC;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += written;
    length -= static_cast<unsigned int>(written);
  }
  return CAIRO_STATUS_SUCCESS;
}

struct TimeUnit {
  const char* name;
  double perSecond;
};

// Seconds from a second on, milliseconds from a millisecond, microseconds below.
TimeUnit timeUnitFor(double seconds) {
  if (seconds >= 1.0) {
    return {"s", 1.0};
  }
  return seconds >= 1e-3 ? TimeUnit{"ms", 1e3} : TimeUnit{"\u00b5s", 1e6};
}

// The elements that the periods asked for take.
double wantedElements(const PlotOptions& options, GeneratorSession& session) {
  // 4 periods of 440 Hz at 48000 Hz take 436.4 elements, rounded up to 437. The result stays a
  // double because a very low frequency can push it past any integer type; shownElements clamps it
  // before it is converted.
  return std::ceil(options.periods * session.rate() / session.readDouble(PROP_FREQUENCY));
}

// The elements the waveform shows: those wanted, at least 16, at most what was rendered.
double shownElements(const PlotOptions& options, GeneratorSession& session, std::size_t rendered) {
  // The lower bound is itself held to `rendered`, since std::clamp needs its low bound no higher
  // than its high one: with 10 rendered, both are 10. With more, 0.01 periods of 440 Hz at 48000
  // Hz want 2 elements and get 16.
  return std::clamp(wantedElements(options, session), std::min(16.0, double(rendered)),
                    double(rendered));
}

// The title's parts, each kept whole when the title is set on more than one line.
std::vector<std::string> titleParts(GeneratorSession& session) {
  std::vector<std::string> parts{session.sourceLabel()};
  // Noise has no frequency to name.
  if (parts.front() != "White Noise") {
    parts.push_back(numberText(session.readDouble(PROP_FREQUENCY)) + " Hz");
  }
  std::int32_t fm = 0;
  session.host().read(PROP_FM_ENABLE, &fm);
  if (fm == 1) {
    parts.push_back("FM " + numberText(session.readDouble(PROP_MOD_FREQUENCY)) + " Hz");
    parts.push_back("index " + numberText(session.readDouble(PROP_MOD_INDEX)) + " rad");
  }
  std::int32_t mute = 0;
  session.host().read(PROP_MUTE, &mute);
  const double amplitude = session.readDouble(PROP_AMPLITUDE);
  char level[32];
  // Relative to the format's own full scale, so 0.5 on a float pin and 16384 on i16 both read
  // -6.02 dBFS. An amplitude of 0 gives minus infinity here, but that text is dropped for "silent"
  // below.
  std::snprintf(level, sizeof level, "%.2f dBFS",
                20.0 * std::log10(amplitude / session.format().element.fullScale));
  if (mute == 1) {
    parts.emplace_back("muted");
  } else {
    parts.push_back("amplitude " + numberText(amplitude) + " (" +
                    (amplitude > 0.0 ? std::string(level) : std::string("silent")) + ")");
  }
  parts.push_back(session.format().name + (session.valuePin() ? " value pin" : ""));
  parts.push_back(std::to_string(session.rate()) + " Hz");
  return parts;
}

// The parts joined by ", " into as few lines as fit `width` with the current font.
std::vector<std::string> titleLines(cairo_t* cr, const std::vector<std::string>& parts,
                                    double width) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The comma belongs to the part before it, so a line that breaks there ends with the comma and
    // the next starts without one.
    const std::string piece = parts[i] + (i + 1 < parts.size() ? "," : "");
    cairo_text_extents_t extents;
    const std::string longer = lines.empty() ? piece : lines.back() + " " + piece;
    cairo_text_extents(cr, longer.c_str(), &extents);
    // The first part opens a line whatever its width, and a part too wide for any line gets one to
    // itself, which drawPlot then sets smaller. At least one part in means at least one line out,
    // on which drawPlot's height sum relies.
    if (lines.empty() || extents.width > width) {
      lines.push_back(piece);
    } else {
      lines.back() = longer;
    }
  }
  return lines;
}

// Draws the data as a line; where there are more points than pixels, each pixel column shows
// the lowest and highest value that falls into it.
void drawCurve(cairo_t* cr, const Panel& panel, const std::vector<double>& xs,
               const std::vector<double>& ys) {
  // The clip keeps the curve inside its frame, for instance where spectrum levels fall below the
  // bottom of the axis. Restoring afterwards lifts it for later drawing.
  cairo_save(cr);
  cairo_rectangle(cr, panel.left(), panel.top(), panel.right() - panel.left(),
                  panel.bottom() - panel.top());
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.05, 0.3, 0.7);
  cairo_set_line_width(cr, 1.5);
  // Beyond two points a pixel, a plain line would only paint the same columns over and over, and
  // make an SVG needlessly large.
  const bool dense = static_cast<double>(xs.size()) > 2.0 * (panel.right() - panel.left());
  // A column of -1 means none has been gathered yet, which works because the panel's left margin
  // keeps real columns positive. The xs must ascend, so that the points of one column come
  // together.
  double column = -1.0, low = 0.0, high = 0.0;
  bool started = false;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double px = panel.xPixel(xs[i]);
    const double py = panel.yPixel(ys[i]);
    if (!std::isfinite(ys[i])) {
      started = false;  // a NaN or an infinity has no place: the line breaks there
      continue;
    }
    if (!dense) {
      started ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
      started = true;
      continue;
    }
    // A new column first draws the one just finished, as a vertical stroke from its lowest to its
    // highest value; the line between strokes joins neighbouring columns.
    if (std::floor(px) != column) {
      if (column >= 0.0) {
        cairo_line_to(cr, column, low);
        cairo_line_to(cr, column, high);
      } else {
        cairo_move_to(cr, std::floor(px), py);
      }
      column = std::floor(px);
      low = high = py;
    }
    // Pixels grow downward, so the lowest value has the largest y: `low` takes the maximum and
    // `high` the minimum.
    low = std::max(low, py);
    high = std::min(high, py);
  }
  // The loop draws a column only when the next one begins, so the last is still waiting here.
  if (dense && column >= 0.0) {
    cairo_line_to(cr, column, low);
    cairo_line_to(cr, column, high);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// `finite`: no NaN or infinity in the signal, whose spectrum is drawn only then.
void drawPlot(cairo_t* cr, const PlotOptions& options, GeneratorSession& session,
              const std::vector<double>& signal, bool finite) {
  const double width = options.width;
  const double height = options.height;
  const double rate = session.rate();
  // An ARGB image starts out transparent and an SVG has no background, so the white must be
  // painted before anything else.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Text and margins in proportion to the picture below 800 x 500, down to 0.6 of their size;
  // the title on as many lines as it needs.
  const double scale = std::clamp(std::min(width / 800.0, height / 500.0), 0.6, 1.0);
  // At the default 1000 x 700 the scale is 1. A 400 x 300 picture would come to 0.5, is held at
  // 0.6, and so gets a left margin of 54 pixels.
  const double left = 90 * scale, right = 24 * scale, gap = 70 * scale, bottom = 56 * scale;
  const double lineHeight = 19 * scale;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 15 * scale);
  const double room = width - left - right;
  const std::vector<std::string> lines = titleLines(cr, titleParts(session), room);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A part wider than the room by itself is set smaller.
    cairo_text_extents_t extents;
    cairo_text_extents(cr, lines[i].c_str(), &extents);
    // The smaller font is undone after each line, so that the next one is measured at full size.
    cairo_save(cr);
    if (extents.width > room) {
      cairo_set_font_size(cr, 15 * scale * room / extents.width);
    }
    cairo_move_to(cr, left, 26 * scale + lineHeight * static_cast<double>(i));
    cairo_show_text(cr, lines[i].c_str());
    cairo_restore(cr);
  }
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const double top = 44 * scale + lineHeight * static_cast<double>(lines.size() - 1);
  const double panelWidth = width - left - right;
  // What the margins and title leave is shared 45 to 55. At 1000 x 700 with one title line, 700 -
  // 44 - 70 - 56 leaves 530: 238.5 for the waveform and 291.5 for the spectrum.
  const double waveHeight = (height - top - gap - bottom) * 0.45;
  const double spectrumHeight = height - top - gap - bottom - waveHeight;
  const ElementFormat& element = session.format().element;

  // The first periods of the waveform, in the time unit that suits their span.
  const auto shown = static_cast<std::size_t>(shownElements(options, session, signal.size()));
  // 437 elements at 48000 Hz span 9.1 ms, so that axis is in milliseconds.
  const TimeUnit unit = timeUnitFor(static_cast<double>(shown) / rate);
  std::vector<double> times(shown), values(signal.begin(), signal.begin() + long(shown));
  double peak = 0.0;
  for (std::size_t i = 0; i < shown; ++i) {
    times[i] = unit.perSecond * static_cast<double>(i) / rate;
    // One infinity would otherwise stretch the value axis until nothing else could be seen.
    if (std::isfinite(values[i])) {
      peak = std::max(peak, std::fabs(values[i]));
    }
  }
  // A tenth of room above the peak, within the doubles.
  const double span = peak > 0.0 ? std::min(peak * 1.1, std::numeric_limits<double>::max()) : 1.0;
  const std::string valueUnit = element.floating ? "full scale " + numberText(element.fullScale)
                                                 : session.format().name + " units";
  // The time axis is at least one sample long, because a single point at time 0 would give it no
  // width to divide by. Thousands are not shortened on it, so 2000 s reads "2000" and not "2k".
  const Panel wave(left, top, panelWidth, waveHeight,
                   {0.0, std::max(times.back(), unit.perSecond / rate), false,
                    std::string("Time (") + unit.name + ")", unit.name, false},
                   {-span, span, false, "Value (" + valueUnit + ")", "Value"}, scale);
  wave.drawAxes(cr);
  drawCurve(cr, wave, times, values);

  // The magnitude spectrum of everything rendered, on a logarithmic frequency axis.
  const Spectrum spectrum = finite ? magnitudeSpectrum(signal, rate, element.fullScale)
                                   : Spectrum{rate / static_cast<double>(signal.size()), {}};
  const double nyquist = rate / 2.0;
  // A logarithmic axis cannot start at 0. At 48000 Hz with bins 1 Hz apart it starts at min(10,
  // 240) = 10 Hz; with bins 100 Hz apart it starts at the first bin, 100 Hz.
  const double lowest = std::max(spectrum.binWidth, std::min(10.0, nyquist / 100.0));
  std::vector<double> frequencies, levels;
  // Low enough that, when no level is drawn, the ceiling below comes to 0 and the empty panel
  // still gets an axis from -160 to 0.
  double loudest = -400.0;
  // Bin 0 is 0 Hz, which has no place on the logarithmic axis.
  for (std::size_t k = 1; k < spectrum.db.size(); ++k) {
    const double f = static_cast<double>(k) * spectrum.binWidth;
    if (f >= lowest) {
      frequencies.push_back(f);
      levels.push_back(spectrum.db[k]);
      loudest = std::max(loudest, spectrum.db[k]);
    }
  }
  // The next multiple of 20 that leaves 5 dB above the loudest level, and never under 0: a peak of
  // -6 dB gives 0, a peak of 3 dB gives 20 and so an axis from -140 to 20.
  const double ceiling = std::max(0.0, std::ceil((loudest + 5.0) / 20.0) * 20.0);
  const Panel spectrumPanel(
      left, top + waveHeight + gap, panelWidth, spectrumHeight,
      {lowest, nyquist, true, "Frequency (Hz)", "Hz"},
      {ceiling - 160.0, ceiling, false, "Magnitude (dBFS, Hann window)", "dBFS"}, scale);
  // The axes come first, so that the curve lies over the grid lines.
  spectrumPanel.drawAxes(cr);
  drawCurve(cr, spectrumPanel, frequencies, levels);
}

// A plot takes from 2 to PLOT_LIMIT elements. The message names the option that set the length:
// --samples, --seconds, or --rate for the default second.
void checkPlotLength(const LengthOptions& length, std::int64_t count, std::int32_t rate) {
  if (count >= 2 && count <= PLOT_LIMIT) {
    return;
  }
  const std::string at = " at " + std::to_string(rate) + " Hz";
  const double seconds = double(PLOT_LIMIT) / rate;
  char span[32];
  // Whole seconds are rounded down, so that the length suggested is itself allowed: at 48000 Hz
  // the limit is 349.5 s, and "%.0f" alone would say 350. A limit under a second keeps three
  // digits.
  std::snprintf(span, sizeof span, seconds >= 1.0 ? "%.0f" : "%.3g",
                seconds >= 1.0 ? std::floor(seconds) : seconds);
  const std::string most =
      "a plot takes at most " + std::to_string(PLOT_LIMIT) + " samples (" + span + " s" + at + ")";
  const std::string least = "a plot needs at least 2 elements";
  const std::string longer = "; render longer stretches with quorvanel render";
  if (length.samples) {
    throw UsageError("--samples: " +
                     (count < 2 ? least : most + ", not " + std::to_string(count) + longer));
  }
  const std::string asked = length.seconds ? "--seconds: " + numberText(*length.seconds) + " s" + at
                                           : "--rate: the default length, 1 s" + at + ",";
  throw UsageError(asked + " is " + std::to_string(count) +
                   (count == 1 ? " sample; " : " samples; ") + (count < 2 ? least : most + longer));
}

std::string lowered(std::string text) {
  // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
  // ASCII; hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void plot(const PlotOptions& options) {
  // Checked before the session is made, so a misspelt name costs no render. Case does not matter,
  // and a name without an extension is refused like an unknown one.
  const std::string extension = lowered(std::filesystem::path(options.output).extension().string());
  if (extension != ".png" && extension != ".svg") {
    throw UsageError(options.output + ": unknown extension \"" + extension + "\"" +
                     didYouMean(extension, {".png", ".svg"}) + " (write .png or .svg)");
  }
  GeneratorSession session(options.generator);
  checkNotModule(options.output, session.modulePath());
  const std::int64_t count = elementCount(options.length, session.rate(), 1.0);
  checkPlotLength(options.length, count, session.rate());
  const double wanted = wantedElements(options, session);
  // Only a warning, since shownElements shortens the waveform to what there is.
  if (wanted > double(count)) {
    std::cerr << "quorvanel: warning: plot: " << numberText(options.periods) << " periods take "
              << numberText(wanted) << " samples; the waveform shows the " << count
              << " rendered\n";
  }
  ClipCount clips(options.generator, session, count);
  std::vector<double> signal;
  // checkPlotLength has bounded the count, so this is at most 2^24 doubles, 128 MiB.
  signal.reserve(static_cast<std::size_t>(count));
  const ElementFormat& element = session.format().element;
  // The samples arrive in blocks, and `i` counts within the block, not from the start of the
  // signal.
  session.render(count, [&](const void* elements, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      signal.push_back(element.read(elements, i));
    }
  });

  clips.report(options.output);
  // A float pin's NaNs and infinities have no place on the axes, and leave the spectrum undefined.
  const auto notANumber =
      std::count_if(signal.begin(), signal.end(), [](double v) { return std::isnan(v); });
  const auto infinite =
      std::count_if(signal.begin(), signal.end(), [](double v) { return std::isinf(v); });
  const std::string ofCount = " of " + std::to_string(count) + " samples";
  if (notANumber > 0) {
    warn(options.output + ": " + std::to_string(notANumber) + ofCount + " are NaN, not drawn");
  }
  if (infinite > 0) {
    warn(options.output + ": " + std::to_string(infinite) + ofCount + " are infinite, not drawn");
  }
  if (notANumber > 0 || infinite > 0) {
    warn(options.output + ": the spectrum is not drawn: it is undefined with such samples");
  }
  // Opened after the render, so that an error up to here never touches the output. If a later step
  // throws, the destructor removes the temporary.
  OutputFile file(options.output);
  // Must be declared before the surface: locals are destroyed in reverse order, and an SVG surface
  // destroyed unfinished can still write through this pointer.
  Destination destination{file.descriptor()};
  std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      extension == ".png"
          ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height)
          : cairo_svg_surface_create_for_stream(writeToDescriptor, &destination, options.width,
                                                options.height));
  // An SVG's size then counts in pixels, as --width and --height do.
  if (extension == ".svg") {
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  }
  {
    // The inner scope releases the context, and with it its hold on the surface, before the
    // surface is finished or written.
    std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
    drawPlot(cr.get(), options, session, signal, notANumber == 0 && infinite == 0);
  }
  cairo_status_t status;
  if (extension == ".png") {
    status = cairo_surface_write_to_png_stream(surface.get(), writeToDescriptor, &destination);
  } else {
    // Finishing sends the rest of the SVG through writeToDescriptor, so the status is complete
    // only after it. A PNG is kept in memory and written in one go above.
    cairo_surface_finish(surface.get());
    status = cairo_surface_status(surface.get());
  }
  // The system's reason is preferred to cairo's, which says only that a write failed; the error
  // stays 0 when cairo failed for a reason of its own.
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ToolError(file.cannotWrite(destination.error != 0 ? std::strerror(destination.error)
                                                            : cairo_status_to_string(status)));
  }
  file.commit();
}

}  // namespace

void addPlotCommand(CLI::App& tool) {
  // Shared with the callback, because parsing fills these fields and runs the command after this
  // function has returned.
  auto options = std::make_shared<PlotOptions>();
  CLI::App* command = tool.add_subcommand(
      "plot", "Plot the first periods of the waveform above its magnitude spectrum (PNG or SVG)");
  addGeneratorOptions(*command, options->generator);
  addLengthOptions(*command, options->length, "1, the span of the spectrum");
  addWholeOption(*command, "--width", options->width, 200, 10000, "pixels",
                 "Picture width in pixels (default 1000)");
  addWholeOption(*command, "--height", options->height, 200, 10000, "pixels",
                 "Picture height in pixels (default 700)");
  addParsedOption(
      *command, "--periods", options->periods, "Periods of the waveform shown (default 4)",
      [](const std::string& name, const std::string& text) {
        const double periods = parseDecimal(name, text, "a number of periods from 0.01 to 1000");
        if (periods < 0.01 || periods > 1000.0) {
          throw UsageError(name + ": expected a number of periods from 0.01 to 1000, got " + text);
        }
        return periods;
      });
  command->add_option("OUT", options->output, "Picture file: .png or .svg")->required();
  command->callback([options] { plot(*options); });
}
