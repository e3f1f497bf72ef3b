// quorvanel props, plot, --help and --version run as commands.
#include <gtest/gtest.h>

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tool/tool_run.h"

namespace {

// Searches by id because the sheet's order is not that of the ids: the first entry is the
// modulation frequency, while id 0 is the pin type. The reference points into the given sheet,
// which must outlive it. A missing id throws, which gtest reports as a failure of the test.
const nlohmann::json& propertyWithId(const nlohmann::json& sheet, int id) {
  for (const nlohmann::json& property : sheet["properties"]) {
    if (property["id"] == id) {
      return property;
    }
  }
  throw std::runtime_error("no property " + std::to_string(id));
}

TEST(Props, TheJsonSheetShowsValuesAndEditableStatesAfterTheOptions) {
  const Scratch scratch;
  const ToolRun run = scratch.run("props --json --source saw --frequency 1000 --format f32");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json sheet = nlohmann::json::parse(run.out);
  EXPECT_EQ(sheet["name"], "Quorvanel");
  EXPECT_EQ(sheet["sampleRate"], 48000);
  ASSERT_EQ(sheet["properties"].size(), 9u);
  EXPECT_EQ(sheet["properties"][0]["name"], "Modulation Frequency");

  const nlohmann::json& source = propertyWithId(sheet, 5);
  EXPECT_EQ(source["value"], 1);
  EXPECT_EQ(source["valueLabel"], "Saw Tooth");
  EXPECT_EQ(source["choices"].size(), 5u);
  // The choices run from the highest value down, so the first one carries 4 and not 0.
  EXPECT_EQ(source["choices"][0]["label"], "White Noise");
  EXPECT_EQ(source["choices"][0]["value"], 4);

  EXPECT_EQ(propertyWithId(sheet, 2)["value"], 1000.0);
  const nlohmann::json& pitch = propertyWithId(sheet, 3)["value"];
  // The 1000 Hz shown as octave, note and cents: it lies 14.2131 semitones above A4 at 440 Hz,
  // which is B5 (note 11, counting from C as 0) and 21.31 cents more.
  EXPECT_EQ(pitch[0], 5.0);
  EXPECT_EQ(pitch[1], 11.0);
  EXPECT_NEAR(pitch[2].get<double>(), 21.30948536, 1e-8);
  EXPECT_EQ(propertyWithId(sheet, 4)["value"], 0.5);
  // The options chose a saw source, and under it properties 6 and 7 are still listed but must not
  // be editable.
  EXPECT_EQ(propertyWithId(sheet, 6)["editable"], false);
  EXPECT_EQ(propertyWithId(sheet, 6)["labels"]["on"], "ON");
  EXPECT_EQ(propertyWithId(sheet, 7)["editable"], false);
  EXPECT_EQ(propertyWithId(sheet, 2)["range"]["lower"], 0.0);
  // The braces hold two plain strings, not key and value pairs, so nlohmann builds an array here
  // and not an object.
  EXPECT_EQ(propertyWithId(sheet, 0)["value"]["flags"], (nlohmann::json{"stream", "f32"}));
}

// Each --format, as a stream and as a value pin, proposes the pin flags that name its element type
// and carrier, and writes elements of that type's width.
TEST(Props, EachFormatProposesItsPinFlagsAndWritesElementsOfItsWidth) {
  // The expected flag word, its names in the order the sheet lists them, and the bytes one element
  // takes.
  struct Row {
    const char* options;
    int formatFlags;
    std::vector<std::string> flags;
    std::size_t elementSize;
  };
  // The words are sums of single bits: a stream adds 0x1 and a value pin 0x100 to the element
  // type's bit, so f64 (0x40) gives 0x41 and 0x140, and i16 (0x8) gives 0x09 and 0x108. The block
  // format stands apart, with one bit and one name that cover both type and carrier.
  const Row rows[] = {
      {"--format f64-block", 0x2, {"f64-block"}, 8},
      {"--format f64", 0x41, {"stream", "f64"}, 8},
      {"--format f32", 0x21, {"stream", "f32"}, 4},
      {"--format i32", 0x05, {"stream", "i32"}, 4},
      {"--format i16", 0x09, {"stream", "i16"}, 2},
      {"--value --format f64", 0x140, {"f64", "value"}, 8},
      {"--value --format f32", 0x120, {"f32", "value"}, 4},
      {"--value --format i32", 0x104, {"i32", "value"}, 4},
      {"--value --format i16", 0x108, {"i16", "value"}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    const Scratch scratch;
    const ToolRun props = scratch.run(std::string("props --json ") + row.options);
    ASSERT_EQ(props.status, 0) << props.err;
    const nlohmann::json sheet = nlohmann::json::parse(props.out);
    const nlohmann::json& pin = propertyWithId(sheet, 0)["value"];
    EXPECT_EQ(pin["formatFlags"], row.formatFlags);
    EXPECT_EQ(pin["flags"].get<std::vector<std::string>>(), row.flags);
    // The output named - is standard output, so run.out holds the samples themselves. The exact
    // size also shows that no header comes with them: three i16 samples are 6 bytes, three f64
    // samples 24.
    const ToolRun raw = scratch.run(std::string("render --samples 3 ") + row.options + " -");
    ASSERT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(raw.out.size(), 3 * row.elementSize);
  }
}

TEST(Props, TheTextSheetHasALinePerProperty) {
  const Scratch scratch;
  const ToolRun run = scratch.run("props --fm --mod-index 3");
  ASSERT_EQ(run.status, 0) << run.err;
  // Neither format nor pitch is given, so the last two entries check the defaults: i16 as a
  // stream, and A4 with no cents. The blank that ends the pitch entry makes the number stop there;
  // 0.5 cents would not match.
  for (const char* expected :
       {"Modulation Index", "3 ", "Enable FM (only for sine source)", "ON (1)", "Sine (0)",
        "White Noise (4), Square (3), Triangle (2), Saw Tooth (1), Sine (0)", "stream i16 (0x9)",
        "4, 9, 0 "}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
}

// Each column starts where its heading does, on every line, however long a value is; a zero
// shows as 0, not -0.
TEST(Props, TheTextSheetsColumnsStayAligned) {
  // The defaults first, then values that are long in different columns' terms: many decimals, a
  // long cents part, and an amplitude of 301 digits if written out.
  for (const char* options : {"", "--frequency 1234.56789", "--pitch 4,9,0.123456789012345",
                              "--amplitude 1e300 --format f64"}) {
    SCOPED_TRACE(options);
    const Scratch scratch;
    const ToolRun run = scratch.run(std::string("props ") + options);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream text(run.out);
    std::string line;
    std::getline(text, line);  // the module's line
    std::getline(text, line);  // empty
    std::string heading;
    std::getline(text, heading);
    std::vector<std::size_t> starts;
    for (const char* column : {"property", "type", "value", "editable", "range or choices"}) {
      // Searching with the two blanks in front finds a column's start and not the same letters
      // inside another heading; adding 2 steps over those blanks to the first letter.
      starts.push_back(heading.find(std::string("  ") + column) + 2);
    }
    int lines = 0;
    while (std::getline(text, line)) {
      ++lines;
      EXPECT_EQ(line.find("-0,"), std::string::npos) << line;
      EXPECT_NE(line.back(), ' ') << line;
      // Every column but the last (the pin type offers nothing) holds an entry.
      ASSERT_GT(line.size(), starts[3]) << line;
      // The assertion above puts the first four starts inside the line, so the check below can
      // skip the last column only. A value one character too long would fill a blank of the gap
      // before the next column, or push that column's entry off its start.
      for (const std::size_t start : starts) {
        if (start < line.size()) {
          EXPECT_EQ(line.substr(start - 2, 2), "  ") << line;
          EXPECT_NE(line[start], ' ') << line;
        }
      }
    }
    // One line for each of the nine properties the JSON sheet has; without this count, a sheet
    // with no lines at all would pass.
    EXPECT_EQ(lines, 9);
  }
}

// A module path that is not UTF-8, given or the default one of a tool installed in such a
// folder: the JSON is written all the same, with U+FFFD for the bytes it cannot hold.
TEST(Props, AModulePathThatIsNotUtf8IsWrittenReplaced) {
  const Scratch scratch;
  // The byte E9 opens a multi-byte sequence in UTF-8, but the slash that follows in the path
  // cannot continue one. That makes one bad byte, hence one U+FFFD (EF BF BD) in the expected
  // text.
  const std::filesystem::path folder = scratch.work() / "caf\xe9";
  std::filesystem::create_directories(folder / "bin");
  std::filesystem::create_directories(folder / "lib");
  std::filesystem::copy_file(QUORVANEL_LIBRARY_PATH, folder / "lib" / "libquorvanel.so");
  std::filesystem::copy_file(QUORVANEL_TOOL_PATH, folder / "bin" / "quorvanel");
  const std::string replaced = "caf\xef\xbf\xbd";
  struct Row {
    std::string program;
    std::string arguments;
    std::string module;
  };
  // A path given with --module is reported as it was given, relative here; the default one is
  // reported as the full path of the lib folder next to the tool's bin.
  const Row rows[] = {
      {QUORVANEL_TOOL_PATH, "props --json --module 'caf\xe9/lib/libquorvanel.so'",
       replaced + "/lib/libquorvanel.so"},
      {(folder / "bin" / "quorvanel").string(), "props --json",
       (scratch.work() / replaced / "lib" / "libquorvanel.so").string()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const ToolRun run = scratch.runProgram(row.program, row.arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    // The parser rejects text that is not valid UTF-8, so a raw E9 in the output would already
    // throw here.
    EXPECT_EQ(nlohmann::json::parse(run.out)["module"], row.module);
  }
}

// The name has no slash on purpose: dlopen looks up such a name in the library search path and not
// in the working folder, so passing it on unchanged would miss the copy. The sheet still shows the
// name as given.
TEST(Props, AModuleNamedByAFileNameInTheWorkingFolderIsLoadedFromThere) {
  const Scratch scratch;
  std::filesystem::copy_file(QUORVANEL_LIBRARY_PATH, scratch.file("copy.so"));
  const ToolRun run = scratch.run("props --json --module copy.so");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["module"], "copy.so");
}

TEST(Plot, APngOfTheRequestedSizeAndAnSvgSizedInPixels) {
  const Scratch scratch;
  const ToolRun png = scratch.run("plot --source saw --width 640 --height 480 p.png");
  ASSERT_EQ(png.status, 0) << png.err;
  cairo_surface_t* picture = cairo_image_surface_create_from_png(scratch.file("p.png").c_str());
  // cairo returns a surface in an error state, not null, for a file it cannot read, so the status
  // has to be checked before the size means anything.
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(picture), 640);
  EXPECT_EQ(cairo_image_surface_get_height(picture), 480);
  cairo_surface_destroy(picture);

  const ToolRun svg = scratch.run("plot --source noise --format f32 p.svg");
  ASSERT_EQ(svg.status, 0) << svg.err;
  const std::vector<unsigned char> text = readBytes(scratch.file("p.svg"));
  const std::string document(text.begin(), text.end());
  EXPECT_NE(document.find("<svg"), std::string::npos);
  // No size was given, so these are the defaults, and the unit is part of the check: the same
  // numbers in points would show at another size.
  EXPECT_NE(document.find("width=\"1000px\" height=\"700px\""), std::string::npos);
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"p.png", "p.svg"}));
}

// A PNG's pixels, dark or not.
class Picture {
 public:
  // A failed load still leaves a surface that may be destroyed, but one without pixels, so
  // loaded() must be true before ink() or rows() is called.
  explicit Picture(const std::filesystem::path& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  // Drawn on: any channel below three quarters of white (the grid lines are lighter).
  bool ink(int x, int y) const {
    // Rows are a stride apart, counted in bytes, which may be more than four times the width.
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    const unsigned char* pixel = row + 4 * x;
    // The fourth byte of a pixel holds no colour on a little-endian machine, so it is left out.
    return pixel[0] < 190 || pixel[1] < 190 || pixel[2] < 190;
  }
  // The rows from `top` up to `bottom`, as text of '#' and ' ', for comparing and showing.
  std::string rows(int top, int bottom) const {
    std::string text;
    for (int y = top; y < bottom; ++y) {
      for (int x = 0; x < width(); ++x) {
        text += ink(x, y) ? '#' : ' ';
      }
      text += '\n';
    }
    return text;
  }

 private:
  cairo_surface_t* surface_;
};

// The title says when the output is muted: it differs from the unmuted one's.
TEST(Plot, TheTitleOfAMutedPlotSaysSo) {
  const Scratch scratch;
  ASSERT_EQ(scratch.run("plot --samples 1000 on.png").status, 0);
  ASSERT_EQ(scratch.run("plot --mute --samples 1000 muted.png").status, 0);
  const Picture on(scratch.file("on.png"));
  const Picture muted(scratch.file("muted.png"));
  ASSERT_TRUE(on.loaded() && muted.loaded());
  // Only the top 34 rows are compared: muting may change the curves below as well, and a
  // difference there would say nothing about the title.
  EXPECT_NE(on.rows(0, 34), muted.rows(0, 34));  // the title's line
}

// At the smallest size nothing runs off the picture, and the frequency axis's tick labels keep
// apart: no run of inked columns under the spectrum is wider than a label.
TEST(Plot, TheSmallestPictureKeepsItsTextWholeAndApart) {
  const Scratch scratch;
  ASSERT_EQ(scratch.run("plot --width 200 --height 200 small.png").status, 0);
  const Picture picture(scratch.file("small.png"));
  ASSERT_TRUE(picture.loaded());
  const int w = picture.width(), h = picture.height();
  for (int x = 0; x < w; ++x) {
    // Ink in the outermost rows or columns is taken as a sign that something was cut off at the
    // edge.
    EXPECT_FALSE(picture.ink(x, 0) || picture.ink(x, h - 1)) << "column " << x;
  }
  for (int y = 0; y < h; ++y) {
    EXPECT_FALSE(picture.ink(0, y) || picture.ink(w - 1, y)) << "row " << y << "\n"
                                                             << picture.rows(0, h);
  }
  // The spectrum's lower frame: the lowest row inked over half the width.
  int frame = h - 1;
  // Goes up from the bottom, past the labels, whose rows have too many gaps to fill half the
  // width: at 200 pixels a row needs at least 101 inked ones. If no row has that many, frame ends
  // at 0 and the assertion after the loop fails.
  while (frame > 0) {
    int inked = 0;
    for (int x = 0; x < w; ++x) {
      inked += picture.ink(x, frame) ? 1 : 0;
    }
    if (inked > w / 2) {
      break;
    }
    --frame;
  }
  ASSERT_GT(frame, h / 2);
  int widest = 0, run = 0;
  for (int x = 0; x < w; ++x) {
    bool inked = false;
    // Takes ten rows, from the second below the frame, and counts a column as inked if any of them
    // is. An empty column ends the run, so labels that touch merge into one long run; at a width
    // of 200, a run of 25 columns fails.
    for (int y = frame + 2; y < std::min(h, frame + 12); ++y) {
      inked = inked || picture.ink(x, y);
    }
    run = inked ? run + 1 : 0;
    widest = std::max(widest, run);
  }
  EXPECT_LT(widest, w / 8) << picture.rows(frame, h);
}

TEST(Plot, AWindowCutToWhatWasRenderedIsReported) {
  const Scratch scratch;
  // At 48000 samples a second, four periods of 1 Hz take 192000 samples, but two seconds render
  // 96000. The window is cut with a warning, and the status stays 0.
  const ToolRun cut = scratch.run("plot --frequency 1 --seconds 2 cut.png");
  ASSERT_EQ(cut.status, 0) << cut.err;
  EXPECT_EQ(cut.err,
            "quorvanel: warning: plot: 4 periods take 192000 samples; the waveform shows the "
            "96000 rendered\n");
  // The exact fit: four periods of 2 Hz are 4 x 24000 = 96000 samples, all of them rendered, so
  // nothing is reported.
  EXPECT_EQ(scratch.run("plot --frequency 2 --seconds 2 whole.png").err, "");
}

// Installed by cmake --install with its module in lib/, the tool finds it; a copy of the tool
// alone says where it looked.
TEST(Commands, TheInstalledToolFindsItsModule) {
  const std::filesystem::path installed =
      std::filesystem::path(QUORVANEL_INSTALLED_PREFIX) / "bin" / "quorvanel";
  if (!std::filesystem::exists(installed)) {
    GTEST_SKIP() << installed << " is not installed: run ctest, whose tool_install does it";
  }
  const Scratch scratch;
  const ToolRun run = scratch.runProgram(installed.string(), "props --json");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      nlohmann::json::parse(run.out)["module"],
      (std::filesystem::path(QUORVANEL_INSTALLED_PREFIX) / "lib" / "libquorvanel.so").string());

  // The copy lies directly in the work folder, so the lib folder beside its own folder is the one
  // in the parent, which the message must name.
  std::filesystem::copy_file(installed, scratch.file("alone"));
  const ToolRun alone = scratch.runProgram(scratch.file("alone").string(), "props");
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, "quorvanel: libquorvanel.so: the module is neither beside the tool nor in " +
                           (scratch.work().parent_path() / "lib").string() +
                           "; keep bin/ and lib/ side by side, as the archive and cmake --install "
                           "lay them out, or give --module PATH\n");
}

TEST(Commands, HelpForTheToolAndEachCommandAndTheVersion) {
  const Scratch scratch;
  for (const char* arguments : {"--help", "render --help", "props --help", "plot --help"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = scratch.run(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: quorvanel"), std::string::npos) << run.out;
  }
  EXPECT_NE(scratch.run("render --help").out.find("--frequency"), std::string::npos);
  EXPECT_NE(scratch.run("plot --help").out.find("--width"), std::string::npos);
  EXPECT_NE(scratch.run("props --help").out.find("--json"), std::string::npos);
  EXPECT_NE(scratch.run("render --help").out.find("the same sequence every run"),
            std::string::npos);
  // -V as well, and after any command.
  for (const char* arguments :
       {"--version", "-V", "render --version", "plot -V", "props --version", "render -V x.wav"}) {
    // The last of these also names an output; the version must win over the render, and the empty
    // listing at the end shows that no x.wav was written.
    SCOPED_TRACE(arguments);
    const ToolRun version = scratch.run(arguments);
    EXPECT_EQ(version.status, 0) << version.err;
    // The macro has to be a string literal, since it is joined with its neighbours when compiled.
    EXPECT_EQ(version.out, "quorvanel " QUORVANEL_VERSION_TEXT "\n");
  }
  EXPECT_TRUE(scratch.listing().empty());
}

}  // namespace
