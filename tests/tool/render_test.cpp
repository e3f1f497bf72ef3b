// quorvanel render run as a command; every file read back with libsndfile and its elements
// compared with the source formulas.
#include <gtest/gtest.h>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/sound_reading.h"
#include "tests/tool/stored_value.h"
#include "tests/tool/tool_run.h"

namespace {

// Every oracle call that stands for a command without --rate uses this, so those expectations hold
// only while the tool's own default rate is 48000. Rows that pass --rate give the formula their
// own rate instead.
constexpr double RATE = 48000.0;

// The name is used twice, as the argument of --format and as the key storedValue converts by, so
// it must be a spelling that both accept. Names may share a subtype: f64-block and f64 both end up
// as doubles in the file.
struct FormatCase {
  const char* name;
  int subtype;
  double defaultAmplitude;  // the module's half scale, or 0.5 for floats
};
const FormatCase formats[] = {
    {"f64-block", SF_FORMAT_DOUBLE, 0.5}, {"f64", SF_FORMAT_DOUBLE, 0.5},
    {"f32", SF_FORMAT_FLOAT, 0.5},        {"i32", SF_FORMAT_PCM_32, 1073741696.0},
    {"i16", SF_FORMAT_PCM_16, 16384.0},
};

// An empty value means the element cannot be computed from its index alone. That is the case for
// noise, where element n depends on the draws before it, so a loop over these rows must test value
// before calling it.
struct SourceCase {
  const char* name;
  const char* options;
  std::function<double(double a, double n)> value;  // n-th element before conversion
};

// Each call starts again from the first state and draws once per element, so equal arguments give
// equal sequences and a longer call begins with the values of a shorter one. The noise-skip test
// relies on this when it cuts the front off a sequence.
std::vector<double> noiseValues(double a, std::size_t count) {
  std::uint32_t state =
      oracle::FIRST_NOISE_STATE;  // the tool draws on a thread that has never drawn
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    values.push_back(oracle::noise(a, oracle::nextNoise(state)));
  }
  return values;
}

// At 1000 Hz and 48000 samples a second a period is 48 elements, so 600 elements cover twelve and
// a half periods, and the cycle boundaries at 256 and 512 fall inside a period. A phase that
// restarted with each cycle would show as a mismatch.
const SourceCase sources[] = {
    {"sine", "--frequency 1000",
     [](double a, double n) { return oracle::plainSine(1000.0, a, RATE, n); }},
    {"saw", "--frequency 1000",
     [](double a, double n) { return oracle::sawtooth(1000.0, a, RATE, n); }},
    {"triangle", "--frequency 1000",
     [](double a, double n) { return oracle::triangle(1000.0, a, RATE, n); }},
    {"square", "--frequency 1000",
     [](double a, double n) { return oracle::square(1000.0, a, RATE, n); }},
    {"noise", "", nullptr},
};

// 600 elements in cycles of 256: two whole cycles and part of a third.
constexpr std::size_t COUNT = 600;

// A failed ASSERT leaves the whole test, so the first bad pair of source and format hides the
// pairs after it. The trace names the pair that failed.
TEST(Render, EachSourceInEachFormatReadsBackAsTheFormulas) {
  for (const SourceCase& source : sources) {
    for (const FormatCase& format : formats) {
      SCOPED_TRACE(std::string(source.name) + " " + format.name);
      const Scratch scratch;
      const ToolRun run =
          scratch.run(std::string("render --source ") + source.name + " " + source.options +
                      " --format " + format.name + " --samples 600 out.wav");
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const SoundData sound = readSound(scratch.file("out.wav"));
      EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | format.subtype);
      EXPECT_EQ(sound.info.samplerate, 48000);
      EXPECT_EQ(sound.info.channels, 1);
      ASSERT_EQ(sound.values.size(), COUNT);
      // Computed for each source but read only where the row has no formula. It must be scaled by
      // the format's amplitude, because storedValue converts a value that is already in the units
      // of the format.
      const std::vector<double> noise = noiseValues(format.defaultAmplitude, COUNT);
      for (std::size_t i = 0; i < COUNT; ++i) {
        const double v = source.value ? source.value(format.defaultAmplitude, double(i)) : noise[i];
        // The comparison is exact, without a tolerance: storedValue takes the formula's double to
        // what the format can hold, so even a difference in the last bit fails.
        ASSERT_EQ(sound.values[i], storedValue(v, format.name)) << "element " << i;
      }
    }
  }
}

// Rows of options with the formula they select; f64 so that every bit shows.
TEST(Render, OptionsReachTheModuleAsTheEditorWouldSetThem) {
  // The triple (5, 0, 0) is 523.2511306011763 Hz; -6 dBFS of the full scale 1 is 10^(-6/20),
  // correctly rounded.
  const double pitchFrequency = 523.2511306011763;
  // About 0.501, close enough to the default amplitude of 0.5 to look alike when printed, but the
  // exact comparison tells them apart.
  const double minus6Dbfs = 0x1.009b9cf334252p-1;
  struct Row {
    std::string options;
    std::function<double(double n)> value;
  };
  // Whatever a row leaves out is checked as a default: 440 Hz, amplitude 0.5, and for a bare --fm
  // a modulation frequency and index of 10 each. The --buffer 100 row gives its formula no buffer
  // size, so the cycle length must not show in the samples. The last row asks for exactly half of
  // its rate, 22050 / 2 = 11025, and expects silence.
  const Row rows[] = {
      {"", [](double n) { return oracle::plainSine(440.0, 0.5, RATE, n); }},
      {"--fm --mod-frequency 5 --mod-index 2",
       [](double n) { return oracle::fmSine(440.0, 0.5, 5.0, 2.0, RATE, n); }},
      {"--fm", [](double n) { return oracle::fmSine(440.0, 0.5, 10.0, 10.0, RATE, n); }},
      {"--pitch 5,0,0", [&](double n) { return oracle::plainSine(pitchFrequency, 0.5, RATE, n); }},
      {"--level -6", [&](double n) { return oracle::plainSine(440.0, minus6Dbfs, RATE, n); }},
      {"--amplitude 3 --source triangle --frequency 300",
       [](double n) { return oracle::triangle(300.0, 3.0, RATE, n); }},
      {"--rate 22050 --buffer 100 --frequency 700",
       [](double n) { return oracle::plainSine(700.0, 0.5, 22050.0, n); }},
      {"--mute", [](double) { return 0.0; }},
      // A repeated option takes its last value, a repeated flag is the flag.
      {"--frequency 100 --frequency 700 --fm --mod-index 1 --fm --mod-index 2",
       [](double n) { return oracle::fmSine(700.0, 0.5, 10.0, 2.0, RATE, n); }},
      {"--format i16 --format f64 --level -20 --level -6",
       [&](double n) { return oracle::plainSine(440.0, minus6Dbfs, RATE, n); }},
      {"--rate 22050 --frequency 11025", [](double) { return 0.0; }},  // the Nyquist gate
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    const Scratch scratch;
    // The row's options come after --format f64, so a --format inside a row overrides it. The row
    // that ends on f64 after i16 shows that the last value wins, since samples held as i16 would
    // not match the formula.
    const ToolRun run = scratch.run("render --format f64 --samples 600 " + row.options + " o.wav");
    ASSERT_EQ(run.status, 0) << run.err;
    const SoundData sound = readSound(scratch.file("o.wav"));
    ASSERT_EQ(sound.values.size(), COUNT);
    for (std::size_t i = 0; i < COUNT; ++i) {
      ASSERT_EQ(sound.values[i], row.value(double(i))) << "element " << i;
    }
  }
}

TEST(Render, TheDefaultIsOneSecondOfTheSineAtHalfScaleIn16Bits) {
  const Scratch scratch;
  const ToolRun run = scratch.run("render tone.wav");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const SoundData sound = readSound(scratch.file("tone.wav"));
  EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(sound.info.samplerate, 48000);
  ASSERT_EQ(sound.values.size(), 48000u);
  for (std::size_t i = 0; i < sound.values.size(); ++i) {
    ASSERT_EQ(sound.values[i],
              storedValue(oracle::plainSine(440.0, 16384.0, RATE, double(i)), "i16"))
        << i;
  }
  // The output is the only entry left in the work folder, so a temporary file that outlived the
  // render would fail here.
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"tone.wav"});
}

TEST(Render, TheContainerFollowsTheExtensionAndTheSubtypeThePinFormat) {
  struct Row {
    const char* file;
    const char* format;
    int expected;
  };
  // The expected subtype follows the pin format except in the last row, where i32 becomes 24 bits
  // in FLAC. The container is chosen whatever the case of the extension, as in c.AIF, and .snd is
  // written as AU.
  const Row rows[] = {
      {"a.flac", "i16", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"b.aiff", "i32", SF_FORMAT_AIFF | SF_FORMAT_PCM_32},
      {"c.AIF", "i16", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
      {"d.au", "f32", SF_FORMAT_AU | SF_FORMAT_FLOAT},
      {"e.au", "f64", SF_FORMAT_AU | SF_FORMAT_DOUBLE},
      {"f.w64", "f64", SF_FORMAT_W64 | SF_FORMAT_DOUBLE},
      {"g.caf", "i32", SF_FORMAT_CAF | SF_FORMAT_PCM_32},
      {"h.rf64", "f32", SF_FORMAT_RF64 | SF_FORMAT_FLOAT},
      {"i.snd", "i16", SF_FORMAT_AU | SF_FORMAT_PCM_16},
      {"j.flac", "i32", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const Scratch scratch;
    const ToolRun run =
        scratch.run(std::string("render --samples 300 --format ") + row.format + " " + row.file);
    ASSERT_EQ(run.status, 0) << run.err;
    const SoundData sound = readSound(scratch.file(row.file));
    // The masks keep the container and the subtype and drop the byte order bits, which libsndfile
    // holds in the same integer and which are not under test here.
    EXPECT_EQ(sound.info.format & (SF_FORMAT_TYPEMASK | SF_FORMAT_SUBMASK), row.expected);
    EXPECT_EQ(sound.info.frames, 300);
  }
}

// An i32 pin's 24-in-32 elements go to 24-bit FLAC without their lowest 8 bits (libsndfile's
// shift: toward minus infinity); a warning counts the elements that had any.
TEST(Render, AnI32PinWritesA24BitFlacAndSaysWhatItLoses) {
  struct Row {
    const char* options;
    std::function<double(double n)> value;
  };
  // The two rows take the two branches of the warning. The sine's peak, 1073741696, is 4194303.5 x
  // 256, so low bits are lost. The square's 1073741568 is exactly 4194303 x 256, so both of its
  // levels survive, the count is 0 and the error output must be empty.
  const Row rows[] = {
      {"--frequency 1000",
       [](double n) { return oracle::plainSine(1000.0, 1073741696.0, RATE, n); }},
      {"--source square --frequency 1000 --amplitude 1073741568",
       [](double n) { return oracle::square(1000.0, 1073741568.0, RATE, n); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    const Scratch scratch;
    const ToolRun run = scratch.run(std::string("render --format i32 --sample-width 24 ") +
                                    row.options + " --samples 600 deep.flac");
    ASSERT_EQ(run.status, 0) << run.err;
    const SoundData sound = readSound(scratch.file("deep.flac"));
    EXPECT_EQ(sound.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_24);
    ASSERT_EQ(sound.values.size(), COUNT);
    std::size_t lossy = 0;
    for (std::size_t i = 0; i < COUNT; ++i) {
      const double whole = storedValue(row.value(double(i)), "i32");
      // fmod keeps the sign of its first argument, so a negative element with low bits gives a
      // negative remainder. Comparing with zero, not testing for a positive value, counts those
      // too.
      lossy += std::fmod(whole, 256.0) != 0.0 ? 1u : 0u;
      // floor, not truncation, matches the shift for negative elements: -300 / 256 is about -1.17,
      // which goes to -2 and reads back as -512, where truncation would give -256.
      ASSERT_EQ(sound.values[i], std::floor(whole / 256.0) * 256.0) << "element " << i;
    }
    EXPECT_EQ(run.err, lossy == 0 ? std::string()
                                  : "quorvanel: warning: deep.flac: " + std::to_string(lossy) +
                                        " of 600 samples lose bits below the 24 that FLAC holds "
                                        "(the lowest 8 of i32)\n");
  }
}

// A file name that starts with '-' is written ./-x.wav, or after --.
TEST(Render, ANameThatStartsWithADash) {
  for (const char* output : {"./-x.wav", "-- -x.wav"}) {
    SCOPED_TRACE(output);
    const Scratch scratch;
    const ToolRun run = scratch.run(std::string("render --samples 100 ") + output);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readSound(scratch.file("-x.wav")).values.size(), 100u);
  }
}

// Element i is what the pin holds in cycle i, so 100 samples take 100 cycles, and the oracle is
// indexed by cycle, not by position within a block.
TEST(Render, AValuePinWritesOneElementPerCycle) {
  const Scratch scratch;
  const ToolRun run =
      scratch.run("render --value --format f64 --frequency 1000 --samples 100 v.wav");
  ASSERT_EQ(run.status, 0) << run.err;
  const SoundData sound = readSound(scratch.file("v.wav"));
  ASSERT_EQ(sound.values.size(), 100u);
  for (std::size_t i = 0; i < 100; ++i) {
    ASSERT_EQ(sound.values[i], oracle::plainSineValuePin(1000.0, 0.5, RATE, double(i))) << i;
  }
}

TEST(Render, ADashWritesRawSamplesOfThePinsTypeToStandardOutput) {
  const Scratch scratch;
  const ToolRun run = scratch.run(
      "render --format i16 --source square --frequency 1000 "
      "--samples 300 -");
  ASSERT_EQ(run.status, 0) << run.err;
  // The exact size, 600 bytes for 300 elements, shows that no header comes before the samples and
  // that nothing else is printed among them.
  ASSERT_EQ(run.out.size(), 300 * sizeof(std::int16_t));
  for (std::size_t i = 0; i < 300; ++i) {
    std::int16_t element;
    // Copied out byte by byte because the output is a string, whose data need not be aligned for a
    // 16-bit read. The bytes are taken in the machine's own order.
    std::memcpy(&element, run.out.data() + i * sizeof element, sizeof element);
    ASSERT_EQ(element, storedValue(oracle::square(1000.0, 16384.0, RATE, double(i)), "i16"));
  }
  // The dash must not be taken as a file name: nothing may appear in the work folder, not even a
  // file called "-".
  EXPECT_TRUE(scratch.listing().empty());
}

// One second at 48000 samples a second puts the bins 1 Hz apart, so 1234.5 Hz lies midway between
// two of them, where the largest bin alone is furthest from the true frequency.
TEST(Render, TheSpectrumPeakOfASineOffTheBinGridIsAtItsFrequency) {
  const Scratch scratch;
  const ToolRun run = scratch.run("render --format f64 --frequency 1234.5 s.wav");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<double> signal = readSound(scratch.file("s.wav")).values;
  const std::size_t n = signal.size();
  std::vector<double> windowed(n);
  for (std::size_t i = 0; i < n; ++i) {
    // A Hann window. The sine does not complete a whole number of periods in the signal, and
    // without the window its energy would leak far from the peak and distort the neighbours used
    // for the interpolation.
    windowed[i] =
        signal[i] * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n)));
  }
  std::vector<fftw_complex> bins(n / 2 + 1);
  // A real transform of n values has n / 2 + 1 distinct bins, which sizes the output.
  // FFTW_ESTIMATE matters because the input is already filled: a planner that measures would
  // overwrite it.
  fftw_plan plan = fftw_plan_dft_r2c_1d(int(n), windowed.data(), bins.data(), FFTW_ESTIMATE);
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  std::vector<double> magnitude(bins.size());
  std::size_t peak = 1;
  for (std::size_t k = 0; k < bins.size(); ++k) {
    magnitude[k] = std::log(std::hypot(bins[k][0], bins[k][1]));
    // The first and last bins are never chosen, and peak starts at 1, so both neighbours read for
    // the parabola exist.
    if (k > 0 && k + 1 < bins.size() && magnitude[k] > magnitude[peak]) {
      peak = k;
    }
  }
  // The peak between bins, from the parabola through the three largest.
  const double a = magnitude[peak - 1], b = magnitude[peak], c = magnitude[peak + 1];
  // The fraction is the vertex of the parabola, measured in bins from the peak. With the peak at
  // 1234 and its right neighbour as high (c = b), it is 0.5 x (a - b) / (a - b) = 0.5, which gives
  // bin 1234.5 and, times RATE / n, 1234.5 Hz.
  const double found = (double(peak) + 0.5 * (a - c) / (a - 2.0 * b + c)) * RATE / double(n);
  EXPECT_NEAR(found, 1234.5, 1234.5 * 0.001);
}

TEST(Render, NoiseLiesOnThe32768Levels) {
  const Scratch scratch;
  const ToolRun run = scratch.run("render --source noise --format f64 --amplitude 1 n.wav");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<double> values = readSound(scratch.file("n.wav")).values;
  ASSERT_EQ(values.size(), 48000u);
  // One flag per level. Independent uniform draws would reach about 32768 x (1 -
  // e^(-48000/32768)), some 25200 levels, so the bound of 24000 below leaves a small margin, while
  // a generator stuck in a short cycle falls under it.
  std::vector<bool> seen(32768, false);
  for (const double v : values) {
    // Undoes the scaling for amplitude 1: -1 gives level 0 and 1 gives level 32767. A value of 0
    // would give 16383.5, which is no level and would fail the check against the nearest integer.
    const double level = (v / 2.0 + 0.5) * 32767.0;
    const double nearest = std::round(level);
    ASSERT_NEAR(level, nearest, 1e-6) << v;
    // The range is asserted before the level is used as an index into seen, so a sample out of
    // range ends the test and does not write outside the vector.
    ASSERT_GE(nearest, 0.0);
    ASSERT_LE(nearest, 32767.0);
    seen[std::size_t(nearest)] = true;
  }
  // 48000 draws from 32768 levels reach most of them.
  EXPECT_GT(std::count(seen.begin(), seen.end(), true), 24000);
}

// Samples outside [-1, 1] and NaN samples are counted apart, on every float format and on
// standard output; an FM whose phase overflows makes every sample NaN.
TEST(Render, FloatFilesReportTheSamplesOutsideTheUnitRangeAndTheNaNs) {
  // Each number alone is a finite double, but their product is far above the largest, about
  // 1.8e308, and becomes infinite. The trailing space lets a row append its output name directly.
  const std::string overflow = "--fm --mod-index 1e308 --mod-frequency 1e308 --samples 100 ";
  struct Row {
    std::string arguments;
    std::string err;
  };
  const Row rows[] = {
      {"--format f32 --source square --amplitude 2 --samples 1000 loud.wav",
       "quorvanel: warning: loud.wav: 1000 of 1000 samples lie outside [-1, 1]\n"},
      {"--format f64 --source square --samples 1000 h.wav", ""},
      {"--format f32 " + overflow + "n.au",
       "quorvanel: warning: n.au: 100 of 100 samples are NaN\n"},
      {"--format f64 " + overflow + "n.wav",
       "quorvanel: warning: n.wav: 100 of 100 samples are NaN\n"},
      {"--format f64-block " + overflow + "n.au",
       "quorvanel: warning: n.au: 100 of 100 samples are NaN\n"},
      {"--format f32 " + overflow + "-", "quorvanel: warning: -: 100 of 100 samples are NaN\n"},
      {"--format i16 " + overflow + "n.au",
       "quorvanel: warning: n.au: 100 of 100 samples were NaN, written as 0\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const Scratch scratch;
    const ToolRun run = scratch.run("render " + row.arguments);
    // These warnings leave the exit status at 0: the render still counts as a success.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, row.err);
  }
}

// The elements of `value` whose truncation lies outside the integer type: the count a clip
// warning must give.
std::size_t clippedCount(const std::function<double(double n)>& value, std::size_t count,
                         double lowest, double highest) {
  std::size_t clipped = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Truncation comes before the comparison, so a value that only exceeds a limit by a fraction
    // is not counted: 32767.9 becomes 32767 and fits in i16, while 32768.0 is clipped.
    const double v = std::trunc(value(double(i)));
    clipped += v < lowest || v > highest ? 1 : 0;
  }
  return clipped;
}

TEST(Render, IntegerPinsReportHowManyElementsWereClipped) {
  // +6 dBFS of the full scale 2^31: 2^31 x 10^(6/20), correctly rounded.
  const double loud = 0x1.fec982d5bb8afp+31;
  struct Row {
    std::string options;
    std::size_t clipped;  // 0: no warning
    const char* type;
  };
  // Rows without --format depend on i16 being the default. In the square row each element is 40000
  // or -40000, so all 48000 are clipped. The last row stays inside the limits at both peaks and
  // must print nothing.
  const Row rows[] = {
      {"--amplitude 40000",
       clippedCount([](double n) { return oracle::plainSine(440.0, 40000.0, RATE, n); }, 48000,
                    -32768.0, 32767.0),
       "i16"},
      {"--source square --frequency 1000 --amplitude 40000", 48000, "i16"},
      {"--source noise --amplitude 40000",
       [] {
         // The lambda is called on the spot, so the noise is drawn once and not again for each
         // element. The inner lambda refers to this vector, which is alive for as long as
         // clippedCount runs, and only the count leaves.
         const std::vector<double> noise = noiseValues(40000.0, 48000);
         return clippedCount([&](double n) { return noise[std::size_t(n)]; }, 48000, -32768.0,
                             32767.0);
       }(),
       "i16"},
      {"--format i32 --level 6",
       clippedCount([loud](double n) { return oracle::plainSine(440.0, loud, RATE, n); }, 48000,
                    -2147483648.0, 2147483647.0),
       "i32"},
      {"--amplitude 32767", 0, "i16"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    const Scratch scratch;
    const ToolRun run = scratch.run("render " + row.options + " c.wav");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, row.clipped == 0
                           ? std::string()
                           : "quorvanel: warning: c.wav: clipped " + std::to_string(row.clipped) +
                                 " of 48000 samples (held at the limits of " + row.type + ")\n");
  }
}

// Half scale of what is written whatever sample width the host reports, with a warning for a
// width that does not match the pin.
TEST(Render, TheDefaultAmplitudeIsHalfScaleOfThePinFormat) {
  struct Row {
    const char* options;
    const char* format;
    double amplitude;
    bool warned;
  };
  // A sample width given alone picks the format, as 24 picks i32 here, but next to an explicit
  // --format it changes neither the format nor the amplitude and only brings the warning when the
  // two disagree.
  const Row rows[] = {
      {"", "i16", 16384.0, false},
      {"--format i16 --sample-width 24", "i16", 16384.0, true},
      {"--format i32", "i32", 1073741696.0, false},
      {"--sample-width 24", "i32", 1073741696.0, false},
      {"--format i32 --sample-width 16", "i32", 1073741696.0, true},
      {"--format f32 --sample-width 24", "f32", 0.5, true},
      {"--format F64", "f64", 0.5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options);
    const Scratch scratch;
    const ToolRun run =
        scratch.run(std::string("render --source square --frequency 1000 --samples 100 ") +
                    row.options + " a.wav");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("does not match the") != std::string::npos, row.warned) << run.err;
    const std::vector<double> values = readSound(scratch.file("a.wav")).values;
    ASSERT_EQ(values.size(), 100u);
    // One element is enough, because the square starts on its positive half and its first element
    // is the amplitude itself.
    EXPECT_EQ(values[0], storedValue(row.amplitude, row.format));
  }
}

TEST(Render, NoiseSkipStartsFurtherAlongTheGenerator) {
  // Run for both kinds of pin with the same expected values, so a value pin must also use one draw
  // per element written, not one per sample of the cycle.
  for (const char* pin : {"", "--value"}) {
    SCOPED_TRACE(pin);
    const Scratch scratch;
    const ToolRun run = scratch.run(std::string("render --source noise --format f64 ") + pin +
                                    " --noise-skip 1000 --samples 300 n.wav");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<double> values = readSound(scratch.file("n.wav")).values;
    // 1000 skipped draws and 300 written ones: the file must equal elements 1000 to 1299 of the
    // sequence.
    const std::vector<double> expected = noiseValues(0.5, 1300);
    ASSERT_EQ(values, std::vector<double>(expected.begin() + 1000, expected.end()));
  }
}

// Numbers are decimal even with leading zeros, and choices take any case.
TEST(Render, LeadingZerosAreDecimalAndChoicesAnyCase) {
  const Scratch scratch;
  // Read as octal, 044100 would be 18496 and 0100 would be 64, so the rate and the number of
  // samples checked below both tell the two readings apart.
  const ToolRun run = scratch.run(
      "render --rate 044100 --format I16 --source SQUARE --samples "
      "0100 r.WAV");
  ASSERT_EQ(run.status, 0) << run.err;
  const SoundData sound = readSound(scratch.file("r.WAV"));
  EXPECT_EQ(sound.info.samplerate, 44100);
  EXPECT_EQ(sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  ASSERT_EQ(sound.values.size(), 100u);
  EXPECT_EQ(sound.values[1], storedValue(oracle::square(440.0, 16384.0, 44100.0, 1.0), "i16"));
}

}  // namespace
