// Every way a command can fail: one line on standard error that names the problem, the exit
// status for a usage error (2) or a failure (1), nothing on standard output, and no file left.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/interface/values.h"
#include "tests/tool/tool_run.h"

namespace {

// One failing command line. The arguments carry shell quoting, so a name with a real newline or
// tab in it is written between single quotes.
struct ErrorCase {
  std::string arguments;
  int status;
  std::string names;  // part of the message
};

// Checks the shape of a failure: the expected status, an empty standard output, and one message
// that starts with the program's name and contains the expected part.
void expectOneLineError(const ToolRun& run, const ErrorCase& c) {
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("quorvanel: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
  // Without this stop an empty message would pass the last check: find gives npos, and size() - 1
  // wraps round to the same value. The assertion leaves only this helper; the caller goes on to
  // its own checks.
  ASSERT_FALSE(run.err.empty());
  // The first newline must also be the last character, which rules out both a second line and a
  // missing line end.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(Errors, EachFailureIsOneLineWithItsStatusAndLeavesNoFile) {
  // Most rows give only a fragment of the message. A row that starts with "quorvanel: " and ends
  // in a newline pins the whole line, because the helper allows no text after the first newline.
  // Several values sit just past a limit: 18446744073709551616 is 2^64, one more than an unsigned
  // 64-bit integer holds, and 1e400 and 1e-400 lie beyond the largest and below the smallest
  // double. The plot limit of 16777216 samples at 48000 Hz is 349.5 seconds, shown as 349. Paths
  // that begin with ../ name the fixtures made in the loop below.
  const ErrorCase cases[] = {
      {"render --bogus out.wav", 2, "--bogus"},
      {"render", 2, "OUT"},
      {"frobnicate out.wav", 2, "frobnicate"},
      {"render --frequency abc out.wav", 2, "abc"},
      {"render --frequency nan out.wav", 2, "nan"},
      {"render --amplitude 1e999 out.wav", 2, "1e999"},
      {"render --rate 0 out.wav", 2, "--rate"},
      {"render --buffer 0 out.wav", 2, "--buffer"},
      {"render --seconds -1 out.wav", 2, "--seconds"},
      {"render --samples 0 out.wav", 2, "--samples"},
      {"render --seconds 1 --samples 5 out.wav", 2, "--samples"},
      {"render --frequency -5 out.wav", 2, "-5"},
      {"render --mod-index -1 --fm out.wav", 2, "-1"},
      {"render --pitch 4,9 out.wav", 2, "4,9"},
      {"render --pitch 4,9,x out.wav", 2, "4,9,x"},
      {"render --source organ out.wav", 2, "organ"},
      {"render --format i24 out.wav", 2, "i24"},
      {"render --sample-width 20 out.wav", 2, "20"},
      {"render --value --format f64-block out.wav", 2, "f64-block"},
      {"render out.mp3", 2, ".mp3"},
      {"render --format f32 out.flac", 2, "i16"},
      {"plot out.jpg", 2, ".jpg"},
      {"render missing/out.wav", 1, "missing/out.wav"},
      {"render --module nowhere.so out.wav", 1, "nowhere.so: no such file"},
      {"render --module ../notes.txt out.wav", 1,
       "../notes.txt: not a loadable library: no ELF header"},
      {"props --module /", 1, "/: is a directory, not a module"},
      {"props --module ../fifo.so", 1, "../fifo.so: is a FIFO, not a module"},
      {"props --module ../truncated.so", 1,
       "../truncated.so: not a loadable library: truncated: a loadable segment ends at byte"},
      {"props --module ../empty.so", 1, "../empty.so: not a loadable library: no ELF header"},
      // Numbers are decimal, whole where they count, and said in words when wrong.
      {"render --rate 0x10 out.wav", 2,
       "quorvanel: --rate: expected a whole number of Hz, got 0x10\n"},
      {"render --rate 1e3 out.wav", 2, "--rate: expected a whole number of Hz, got 1e3"},
      {"render --buffer 2000000 out.wav", 2,
       "--buffer: expected a whole number of elements per cycle from 1 to 1048576, got 2000000"},
      {"render --samples 18446744073709551616 out.wav", 2,
       "--samples: expected a whole number of samples from 1 to 9223372036854775807, got "
       "18446744073709551616"},
      {"render --samples 1.5 out.wav", 2, "--samples: expected a whole number of samples, got 1.5"},
      {"render --seconds 0 out.wav", 2, "--seconds: expected a positive number of seconds, got 0"},
      {"render --frequency 0x10 out.wav", 2, "--frequency: expected a number of Hz, got 0x10"},
      {"render --level inf out.wav", 2, "--level: expected a level in dBFS, got inf"},
      {"plot --width 0800 --height 99 out.png", 2,
       "--height: expected a whole number of pixels from 200 to 10000, got 99"},
      {"plot --samples 100000000 out.png", 2,
       "--samples: a plot takes at most 16777216 samples (349 s at 48000 Hz), not 100000000"},
      // Misspellings name the argument and the nearest valid one.
      {"render --frequncy 100 out.wav", 2,
       "quorvanel: render: --frequncy: unknown option; did you mean --frequency?"},
      {"plot --widht=300 out.png", 2, "plot: --widht: unknown option; did you mean --width?"},
      {"rendr out.wav", 2, "rendr: unknown command; did you mean render?"},
      {"render --format I61 out.wav", 2, "--format: unknown format I61; did you mean i16?"},
      {"render --source sqare out.wav", 2, "; did you mean square?"},
      {"render out.wv", 2, "out.wv: unknown extension \".wv\"; did you mean .wav?"},
      {"render out.wav extra.wav", 2, "render: extra.wav: one argument too many"},
      // A file name taken for an option says how to write it.
      {"render -x.wav", 2,
       "quorvanel: render: -x.wav: unknown option (a file name that starts with '-' is written "
       "./-x.wav, or after --: -- -x.wav)\n"},
      // A number too large or too small for a double is a number out of range.
      {"render --frequency 1e400 out.wav", 2,
       "quorvanel: --frequency: 1e400 is out of range: a number's magnitude is at most "
       "1.7976931348623157e+308\n"},
      {"render --amplitude 1e-400 out.wav", 2,
       "--amplitude: 1e-400 is out of range: a number's magnitude is 0 or at least "
       "4.9406564584124654e-324"},
      // A name or a number with a newline in it stays on one line, escaped.
      {"render 'two\nlines.mp3'", 2, "quorvanel: two\\nlines.mp3: unknown extension"},
      {"render --frequency '1\n2' out.wav", 2, "--frequency: expected a number of Hz, got 1\\n2\n"},
      {"render 'tab\tand\033escape.mp3'", 2, "tab\\tand\\x1Bescape.mp3: unknown extension"},
      {"render --noise-skip 5 out.wav", 2, "--noise-skip: only with --source noise"},
      // Refused by the module, with the reason.
      {"render --source noise --frequency 1000 out.wav", 1, "while the source is White Noise"},
      {"render --source noise --pitch 4,9,0 out.wav", 1, "not editable"},
      {"render --mod-index 3 out.wav", 1, "add --fm"},
      {"render --source saw --fm out.wav", 1, "while the source is Saw Tooth"},
      {"plot --source square --mod-frequency 3 out.png", 1, "Modulation Frequency"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    // A new scratch directory for each row, so that a file left by one command cannot be blamed on
    // another.
    const Scratch scratch;
    // The fixtures go one level above the working directory. Inside it they would show up in the
    // listing, which has to be empty at the end.
    const std::filesystem::path outside = scratch.work() / "..";
    // The stream is a temporary, so the file is written out and closed at the end of the
    // statement, before the tool runs.
    std::ofstream(outside / "notes.txt") << "not a library\n";
    std::ofstream(outside / "empty.so");
    // Nothing here opens the other end, so a tool that simply opened this FIFO for reading would
    // wait for ever instead of reporting it.
    ASSERT_EQ(mkfifo((outside / "fifo.so").c_str(), 0644), 0);
    // A copy is cut down, so the built library that other tests load stays whole.
    std::filesystem::copy_file(QUORVANEL_LIBRARY_PATH, outside / "truncated.so");
    // Its headers whole, its code cut off.
    std::filesystem::resize_file(outside / "truncated.so", 8192);
    const ToolRun run = scratch.run(c.arguments);
    expectOneLineError(run, c);
    // Runs even when the helper stopped early, so a leftover file is reported along with a wrong
    // message.
    EXPECT_TRUE(scratch.listing().empty());
  }
}

// Warnings, unlike errors, leave the status at 0 and the output file in place. Each expected text
// is compared whole, so an additional warning would fail the test too.
TEST(Errors, WhatTheModuleBoundsOrSilencesIsReportedAndStillRendered) {
  const Scratch scratch;
  // 20000 Hz lies above the setter's upper bound, so the module keeps the bound and the warning
  // has to quote the stored value.
  const ToolRun bounded = scratch.run("render --frequency 20000 --samples 10 a.wav");
  EXPECT_EQ(bounded.status, 0);
  char bound[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same double, at
  // most 24 characters, so 32 are enough. It adds no terminating zero, which is why the string is
  // built from the two pointers.
  const auto written = std::to_chars(bound, bound + sizeof bound, iface::FREQUENCY_MAX);
  EXPECT_EQ(bounded.err, "quorvanel: warning: --frequency 20000: the module stored " +
                             std::string(bound, written.ptr) + "\n");
  // No frequency is given, so the default of 440 Hz applies. Half of 800 Hz is 400 Hz, and 440 is
  // not below it.
  const ToolRun gated = scratch.run("render --rate 800 --samples 10 b.wav");
  EXPECT_EQ(gated.status, 0);
  EXPECT_EQ(gated.err,
            "quorvanel: warning: 440 Hz is not below half the sample rate: the module writes "
            "silence\n");
  // The same low rate draws no warning for noise, which has no frequency to hold against half the
  // rate.
  EXPECT_EQ(scratch.run("render --source noise --rate 800 --samples 10 c.wav").err, "");
  // All three renders left their file under the name asked for, and nothing else remains beside
  // them.
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
}

}  // namespace
