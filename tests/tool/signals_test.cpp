// Every catchable signal whose default action ends the process, beyond the common ones that
// interruption_test sends: each removes the temporary and then ends the tool by that signal,
// whether another process sends it or the system does (a file size or CPU time limit).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/tool/running_tool.h"
#include "tests/tool/tool_run.h"

namespace {

// A render into long.wav, which holds the user's file, ended by `signal`: sent by the test once
// the temporary is there when `send`, or else by the system.
void expectEndedBy(int signal, const std::vector<std::string>& wrapper, bool send) {
  const Scratch scratch;
  std::ofstream(scratch.file("long.wav")) << "the user's file";
  // Far longer than the test waits for.
  RunningTool tool(scratch.work(),
                   {{"render", "--seconds", "100000", "long.wav"}, wrapper, {}, false});
  if (send) {
    // The temporary beside the file: the handler is installed before it is made.
    ASSERT_TRUE(eventually([&] { return scratch.listing().size() == 2 || !tool.running(); }));
    tool.signal(signal);
  }
  const int status = tool.wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), signal) << strsignal(WTERMSIG(status));
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"long.wav"});
  EXPECT_EQ(readText(scratch.file("long.wav")), "the user's file");
}

TEST(Signals, EveryOtherTerminatingSignalRemovesTheTemporaryAndEndsTheTool) {
  std::vector<int> signals = {SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF, SIGPOLL,
                              SIGPWR,  SIGSTKFLT, SIGSYS,    SIGTRAP};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    signals.push_back(signal);
  }
  for (const int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    expectEndedBy(signal, {}, true);
  }
}

// The limits of bash's ulimit, as a user sets them: a file larger than 64 KiB raises SIGXFSZ at
// the write that passes it, a second of CPU time SIGXCPU (a soft limit, below the hard one that
// kills).
TEST(Signals, AFileSizeOrCpuLimitRemovesTheTemporaryAndEndsTheTool) {
  struct Row {
    int signal;
    const char* limit;
  };
  for (const Row& row : {Row{SIGXFSZ, "ulimit -f 64"}, Row{SIGXCPU, "ulimit -S -t 1"}}) {
    SCOPED_TRACE(row.limit);
    expectEndedBy(row.signal, {"bash", "-c", std::string(row.limit) + " && exec \"$0\" \"$@\""},
                  false);
  }
}

}  // namespace
