// A render ended by a signal, with the tool run as a process of its own: it dies of that signal
// (so that a shell stops a loop at Ctrl-C), removes its temporary, clears its progress line and
// leaves the user's file as it was; a signal ignored when it started stays ignored.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <string>

#include "tests/support/sound_reading.h"
#include "tests/tool/running_tool.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

TEST(Interruption, EveryTerminatingSignalRemovesTheTemporaryClearsTheLineAndKillsTheTool) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM}) {
    SCOPED_TRACE(strsignal(signal));
    const Scratch scratch;
    std::ofstream(scratch.file("long.wav")) << "the user's file";
    // Far longer than the test waits for: it is still rendering when the signal comes.
    RunningTool tool(scratch.work(),
                     {{"render", "--seconds", "100000", "long.wav"}, {}, {}, /*terminal=*/true});
    // The progress line shows after a second, with the temporary beside the file.
    ASSERT_TRUE(tool.awaitOnTerminal("rendering long.wav"));
    EXPECT_EQ(scratch.listing().size(), 2u);
    tool.signal(signal);
    const int status = tool.wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(scratch.listing(), std::vector<std::string>{"long.wav"});
    EXPECT_EQ(readText(scratch.file("long.wav")), "the user's file");
    // The last thing on the terminal erases the progress line.
    const std::string shown = tool.terminalText();
    const std::string clear = "\r\033[K";
    ASSERT_GE(shown.size(), clear.size());
    EXPECT_EQ(shown.substr(shown.size() - clear.size()), clear) << shown;
  }
}

// nohup, trap '' PIPE and a script's background job (INT ignored): the signal changes nothing,
// the render goes to its end. It writes to a FIFO that the test reads, so that the signal comes
// while the tool waits to write.
TEST(Interruption, ASignalIgnoredOnEntryStaysIgnored) {
  for (const int signal : {SIGHUP, SIGPIPE, SIGINT, SIGTERM, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    const Scratch scratch;
    ASSERT_EQ(mkfifo(scratch.file("out.au").c_str(), 0644), 0);
    RunningTool tool(scratch.work(),
                     {{"render", "--samples", "1000000", "out.au"}, {}, {signal}, false});
    std::ifstream fifo(scratch.file("out.au"), std::ios::binary);
    std::vector<char> first(4096);
    ASSERT_TRUE(fifo.read(first.data(), std::streamsize(first.size())));
    tool.signal(signal);
    const fs::path copy = scratch.work() / ".." / "copy.au";
    std::ofstream(copy, std::ios::binary).write(first.data(), std::streamsize(first.size()))
        << fifo.rdbuf();
    const int status = tool.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "killed by " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readSound(copy).values.size(), 1000000u);
  }
}

// for i in 1 2 3; do quorvanel render ...; done, and Ctrl-C: the shell sees the render die of
// INT and stops, instead of going on with the next one.
TEST(Interruption, CtrlCStopsAShellLoop) {
  const Scratch scratch;
  const std::string loop = std::string("for i in 1 2 3; do '") + QUORVANEL_TOOL_PATH +
                           "' render --seconds 100000 take$i.au; done; echo after >after";
  const pid_t shell = fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) {
    // A process group of its own, as a terminal's foreground job.
    setpgid(0, 0);
    if (chdir(scratch.work().c_str()) != 0) {
      _exit(126);
    }
    execl("/bin/bash", "bash", "-c", loop.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(shell, shell);
  ASSERT_TRUE(eventually([&] { return scratch.listing().size() == 1; }));  // take1's temporary
  kill(-shell, SIGINT);  // what Ctrl-C does: the whole foreground group
  // The shell ends, or goes on to the next render (then it is stopped here).
  int status = 0;
  bool ended = false;
  const auto secondTake = [&] {
    for (const std::string& name : scratch.listing()) {
      if (name.find("take2") != std::string::npos) {
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(eventually([&] {
    ended = waitpid(shell, &status, WNOHANG) == shell;
    return ended || secondTake();
  }));
  if (!ended) {
    kill(-shell, SIGKILL);
    waitpid(shell, &status, 0);
    FAIL() << "the loop went on with the second render";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "shell status " << status;
  EXPECT_TRUE(scratch.listing().empty());
}

}  // namespace
