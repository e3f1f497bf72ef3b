// Every way a command can fail: one line on standard error that names the problem, the exit
// status for a usage error (2) or a failure (1), nothing on standard output, and no file left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "tests/tool/tool_run.h"

namespace {

struct ErrorCase {
  std::string arguments;
  int status;
  std::string names;  // part of the message
};

void expectOneLineError(const ToolRun& run, const ErrorCase& c) {
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("quorvanel: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(Errors, EachFailureIsOneLineWithItsStatusAndLeavesNoFile) {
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
      {"render --module ../notes.txt out.wav", 1, "not a loadable library"},
      {"props --module /", 1, "directory"},
      // Refused by the module, with the reason.
      {"render --source noise --frequency 1000 out.wav", 1, "while the source is White Noise"},
      {"render --source noise --pitch 4,9,0 out.wav", 1, "not editable"},
      {"render --mod-index 3 out.wav", 1, "add --fm"},
      {"render --source saw --fm out.wav", 1, "while the source is Saw Tooth"},
      {"plot --source square --mod-frequency 3 out.png", 1, "Modulation Frequency"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Scratch scratch;
    std::ofstream(scratch.work() / ".." / "notes.txt") << "not a library\n";
    const ToolRun run = scratch.run(c.arguments);
    expectOneLineError(run, c);
    EXPECT_TRUE(scratch.listing().empty());
  }
}

TEST(Errors, WhatTheModuleBoundsOrSilencesIsReportedAndStillRendered) {
  const Scratch scratch;
  const ToolRun bounded = scratch.run("render --frequency 20000 --samples 10 a.wav");
  EXPECT_EQ(bounded.status, 0);
  EXPECT_EQ(bounded.err, "quorvanel: warning: --frequency 20000: the module stored 16267.365\n");
  const ToolRun gated = scratch.run("render --rate 800 --samples 10 b.wav");
  EXPECT_EQ(gated.status, 0);
  EXPECT_EQ(gated.err,
            "quorvanel: warning: 440 Hz is not below half the sample rate: the module writes "
            "silence\n");
  EXPECT_EQ(scratch.run("render --source noise --rate 800 --samples 10 c.wav").err, "");
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
}

TEST(Errors, AnInterruptedRenderLeavesNoFile) {
  const Scratch scratch;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(scratch.work().c_str()) != 0 || !freopen("/dev/null", "w", stderr)) {
      _exit(126);
    }
    // Far longer than the test waits for: it is still rendering when the signal comes.
    execl(QUORVANEL_TOOL_PATH, "quorvanel", "render", "--seconds", "100000", "long.wav",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until the temporary file exists, so that the signal arrives during the render.
  for (int tries = 0; tries < 500 && scratch.listing().empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(scratch.listing().empty());
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(scratch.listing().empty());
}

}  // namespace
