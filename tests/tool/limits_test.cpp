// What a container, a FIFO, a plot or the noise generator cannot hold, with the tool run as a
// command on real files: refused before anything is rendered or opened, or drawn and said.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/sound_reading.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

// A hang guard, not a measure: the faults these tests guard make the tool run for years or wait
// for ever, and such a run is killed after five minutes (and fails) instead of stopping the suite.
ToolRun runGuarded(const Scratch& scratch, const std::string& arguments) {
  return scratch.runProgram("timeout",
                            std::string("-s KILL 300 '") + QUORVANEL_TOOL_PATH + "' " + arguments);
}

void expectOneLine(const ToolRun& run, int status, const std::string& line) {
  EXPECT_EQ(run.status, status) << run.err;
  EXPECT_EQ(run.err.rfind("quorvanel: " + line, 0), 0u) << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

std::uint32_t littleEndian32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

// A rate that a header holds wrongly (AIFF's from 2^30 Hz, a WAV format chunk's bytes a second
// past 32 bits, FLAC's past 655350 Hz) is refused, naming the containers that hold it; up to the
// limit, and in those containers, libsndfile reads back the rate that was asked for.
TEST(Limits, ARateAContainerCannotHoldIsRefusedBeforeRendering) {
  struct Refused {
    std::string arguments;
    std::string line;
  };
  const Refused refused[] = {
      {"--rate 1073741824 x.aiff",
       "x.aiff: AIFF cannot hold a rate of 1073741824 Hz (at most 1073741823 Hz); write .caf or "
       ".au\n"},
      {"--rate 2147483647 --format f64 x.aif", "x.aif: AIFF cannot hold a rate of 2147483647 Hz"},
      {"--rate 536870912 --format f64 x.wav",
       "x.wav: WAV cannot hold a rate of 536870912 Hz with f64 samples (its 4294967296 bytes a "
       "second pass the 32 bits of its header; at most 536870911 Hz); write .caf or .au\n"},
      {"--rate 1073741824 --format f32 x.rf64",
       "x.rf64: RF64 cannot hold a rate of 1073741824 Hz with f32 samples"},
      {"--rate 1073741824 --format i32 x.w64",
       "x.w64: Wave64 cannot hold a rate of 1073741824 Hz with i32 samples"},
      {"--rate 655351 x.flac",
       "x.flac: FLAC cannot hold a rate of 655351 Hz (at most 655350 Hz); write .caf or .au\n"},
  };
  for (const Refused& row : refused) {
    SCOPED_TRACE(row.arguments);
    const Scratch scratch;
    expectOneLine(scratch.run("render --samples 10 " + row.arguments), 2, row.line);
    EXPECT_TRUE(scratch.listing().empty());
  }
  struct Held {
    std::string arguments;
    std::string file;
    int rate;
  };
  const Held held[] = {
      {"--rate 1073741823", "y.aiff", 1073741823},
      {"--rate 536870911 --format f64", "y.wav", 536870911},
      {"--rate 2147483647", "y.wav", 2147483647},
      {"--rate 1073741823 --format f32", "y.w64", 1073741823},
      {"--rate 655350", "y.flac", 655350},
      {"--rate 2147483647 --format f64", "y.caf", 2147483647},
      {"--rate 2147483647 --format f64", "y.au", 2147483647},
  };
  for (const Held& row : held) {
    SCOPED_TRACE(row.arguments + " " + row.file);
    const Scratch scratch;
    const ToolRun run =
        scratch.run("render --source noise --samples 10 " + row.arguments + " " + row.file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSound(scratch.file(row.file)).info.samplerate, row.rate);
    if (row.file == "y.wav") {
      // The format chunk's bytes a second, at byte 28: the rate times the element's size.
      const std::vector<unsigned char> bytes = readBytes(scratch.file(row.file));
      const std::uint64_t size = row.arguments.find("f64") != std::string::npos ? 8 : 2;
      EXPECT_EQ(littleEndian32(bytes, 28), std::uint64_t(row.rate) * size);
    }
  }
}

// More samples than a header can count, with sizes in bytes past 64 bits (2^62 + 1 f32 samples):
// refused before rendering in every container that counts bytes, never written as a plain WAV.
TEST(Limits, TheLengthCheckHoldsPastSixtyFourBitsOfBytes) {
  struct Row {
    std::string arguments;
    std::string line;
  };
  const Row rows[] = {
      {"--format f32 --samples 4611686018427387905 x.aiff",
       "x.aiff: 4611686018427387905 f32 samples (more than 18446744073709551615 bytes) are more "
       "than AIFF can hold (1073740799 samples); write .au\n"},
      {"--format f32 --samples 4611686018427387905 x.wav",
       "x.wav: 4611686018427387905 f32 samples (more than 18446744073709551615 bytes) are more "
       "than RF64 can hold (4611686018427386879 samples); write .au\n"},
      {"--format f64 --samples 2305843009213693953 x.rf64", "are more than RF64 can hold"},
      {"--format f64 --samples 2305843009213693953 x.w64", "are more than Wave64 can hold"},
      {"--format f64 --samples 1152921504606846976 x.caf",
       "x.caf: 1152921504606846976 f64 samples (9223372036854775808 bytes) are more than CAF can "
       "hold (1152921504606846463 samples); write .wav, .w64 or .au\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const Scratch scratch;
    const ToolRun run = runGuarded(scratch, "render " + row.arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(row.line), std::string::npos) << run.err;
    EXPECT_TRUE(scratch.listing().empty());
  }
}

// A FIFO that no one reads, directly or through a link: a container whose header is completed
// last is refused before the tool opens it (an open would wait for a reader); the FIFO stays.
TEST(Limits, AFifoWithoutAReaderIsRefusedBeforeItIsOpened) {
  for (const std::string name : {"p.wav", "p.aiff", "p.caf", "p.w64", "p.rf64", "link.wav"}) {
    SCOPED_TRACE(name);
    const Scratch scratch;
    if (name == "link.wav") {
      ASSERT_EQ(mkfifo(scratch.file("fifo").c_str(), 0644), 0);
      fs::create_symlink("fifo", scratch.file(name));
    } else {
      ASSERT_EQ(mkfifo(scratch.file(name).c_str(), 0644), 0);
    }
    const ToolRun run = runGuarded(scratch, "render --samples 300 " + name);
    expectOneLine(run, 1, name + ": ");
    EXPECT_NE(run.err.find("cannot be written to a FIFO or other stream"), std::string::npos)
        << run.err;
    struct stat status {};
    ASSERT_EQ(stat(scratch.file(name).c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
  }
}

// The noise generator's state steps as s * 214013 + 2531011 modulo 2^32: the multiplier is one
// more than a multiple of 4 and the increment odd, so it passes every state in 2^32 steps and
// comes back. A skip of N, of N + 2^32 and of N + 2^63 - 2^32 (near the largest the option takes)
// give the same samples, on a block pin, on a value pin (which draws one step a cycle) and with a
// buffer of one element; and the samples are the generator's from step N on.
TEST(Limits, ANoiseSkipIsReducedModuloTheGeneratorsPeriod) {
  std::uint32_t state = oracle::FIRST_NOISE_STATE;
  std::vector<double> expected;
  for (int step = 0; step < 1300; ++step) {
    const double value = oracle::noise(0.5, oracle::nextNoise(state));
    if (step >= 1000) {
      expected.push_back(value);
    }
  }
  const std::string render = "render --source noise --format f64 --samples 300 ";
  for (const char* pin : {"", "--value ", "--buffer 1 "}) {
    for (const char* skip : {"1000", "4294968296", "9223372032559809512"}) {
      SCOPED_TRACE(std::string(pin) + skip);
      const Scratch scratch;
      const ToolRun run = runGuarded(scratch, render + pin + "--noise-skip " + skip + " -");
      ASSERT_EQ(run.status, 0) << run.err;
      ASSERT_EQ(run.out.size(), expected.size() * sizeof(double));
      std::vector<double> values(expected.size());
      std::memcpy(values.data(), run.out.data(), run.out.size());
      EXPECT_EQ(values, expected);
    }
  }
}

// A PNG's pixels, inked or not, in a rectangle.
class Picture {
 public:
  explicit Picture(const fs::path& path)
      : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  // Any channel below three quarters of white (the grid lines are lighter).
  bool ink(int x, int y) const {
    const unsigned char* pixel = cairo_image_surface_get_data(surface_) +
                                 y * cairo_image_surface_get_stride(surface_) + 4 * x;
    return pixel[0] < 190 || pixel[1] < 190 || pixel[2] < 190;
  }
  std::string rows(int left, int top, int right, int bottom) const {
    std::string text;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        text += ink(x, y) ? '#' : ' ';
      }
      text += '\n';
    }
    return text;
  }

 private:
  cairo_surface_t* surface_;
};

// Inside the waveform's and the spectrum's frames at the default 1000 x 700 with a title of one
// line, clear of the frames themselves.
constexpr int LEFT = 93, RIGHT = 973;
constexpr int WAVE_TOP = 47, WAVE_BOTTOM = 280;
constexpr int SPECTRUM_TOP = 355, SPECTRUM_BOTTOM = 641;

// Whether the waveform's curve reaches the top and the bottom quarter of its frame.
bool spansItsFrame(const Picture& picture) {
  const int quarter = (WAVE_BOTTOM - WAVE_TOP) / 4;
  return picture.rows(LEFT, WAVE_TOP, RIGHT, WAVE_TOP + quarter).find('#') != std::string::npos &&
         picture.rows(LEFT, WAVE_BOTTOM - quarter, RIGHT, WAVE_BOTTOM).find('#') !=
             std::string::npos;
}

// A sine of any finite amplitude is the same curve on its own axis: at 1e308 it is drawn as at
// 0.5, and its spectrum is drawn; at the largest double (with no room left above its peak) and
// at the smallest subnormal it spans its frame. NaN and infinite samples are said, with the
// spectrum they leave undefined.
TEST(Limits, APlotDrawsEveryFiniteSignalAndSaysWhatItLeavesOut) {
  const Scratch scratch;
  const std::string plot = "plot --format f64 --samples 2000 ";
  ASSERT_EQ(runGuarded(scratch, plot + "--amplitude 0.5 half.png").status, 0);
  const Picture half(scratch.file("half.png"));
  ASSERT_TRUE(half.loaded());
  const ToolRun run = runGuarded(scratch, plot + "--amplitude 1e308 huge.png");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Picture huge(scratch.file("huge.png"));
  ASSERT_TRUE(huge.loaded());
  // The same curve: the grid lines lie elsewhere on the other axis, which changes a few
  // anti-aliased pixels where the curve crosses them, and no more.
  const std::string halfCurve = half.rows(LEFT, WAVE_TOP, RIGHT, WAVE_BOTTOM);
  const std::string hugeCurve = huge.rows(LEFT, WAVE_TOP, RIGHT, WAVE_BOTTOM);
  std::size_t inked = 0, differing = 0;
  for (std::size_t i = 0; i < halfCurve.size(); ++i) {
    inked += halfCurve[i] == '#' ? 1u : 0u;
    differing += halfCurve[i] != hugeCurve[i] ? 1u : 0u;
  }
  EXPECT_GT(inked, 1000u);
  EXPECT_LT(differing, inked / 50) << differing << " of " << inked;
  EXPECT_NE(huge.rows(LEFT, SPECTRUM_TOP, RIGHT, SPECTRUM_BOTTOM).find('#'), std::string::npos);
  for (const char* amplitude : {"1.7976931348623157e308", "5e-324"}) {
    SCOPED_TRACE(amplitude);
    const ToolRun extreme = runGuarded(scratch, plot + "--amplitude " + amplitude + " edge.png");
    ASSERT_EQ(extreme.status, 0) << extreme.err;
    const Picture edge(scratch.file("edge.png"));
    ASSERT_TRUE(edge.loaded());
    EXPECT_TRUE(spansItsFrame(edge));
  }

  struct Row {
    std::string arguments;
    std::string err;
  };
  const Row rows[] = {
      {"--format f32 --fm --mod-index 1e308 --mod-frequency 1e308 nan.png",
       "quorvanel: warning: nan.png: 2000 of 2000 samples are NaN, not drawn\n"
       "quorvanel: warning: nan.png: the spectrum is not drawn: it is undefined with such "
       "samples\n"},
      // The sawtooth's A + A passes the largest double: infinities, and NaN where it is 0 times
      // that.
      {"--format f64 --source saw --frequency 1200 --amplitude 1e308 inf.png",
       "quorvanel: warning: inf.png: 50 of 2000 samples are NaN, not drawn\n"
       "quorvanel: warning: inf.png: 1950 of 2000 samples are infinite, not drawn\n"
       "quorvanel: warning: inf.png: the spectrum is not drawn: it is undefined with such "
       "samples\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const ToolRun said = runGuarded(scratch, "plot --samples 2000 " + row.arguments);
    ASSERT_EQ(said.status, 0) << said.err;
    EXPECT_EQ(said.err, row.err);
  }
}

}  // namespace
