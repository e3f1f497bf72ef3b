// How a render ends when its output fails, with the tool run as a command: a write error ends it
// at once, with one line and no temporary left, whatever is still to render; and once the new
// file has taken its name, the run has succeeded.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/sound_reading.h"
#include "tests/tool/running_tool.h"
#include "tests/tool/test_conditions.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

// An i16 render of more samples than any run could produce (its clip count renders them all on
// a second instance) onto a full disk and into a closed pipe with SIGPIPE ignored: the first
// failed write ends the run, with one line, and the disk is left as it was.
TEST(WriteFailure, AFailedWriteEndsAnIntegerRenderAtOnce) {
  struct Row {
    const char* name;
    const char* redirection;  // of the tool's standard output, in bash
    const char* output;
    const char* error;
  };
  const Row rows[] = {
      {"a closed pipe", "> >(head -c 10 >/dev/null)", "-",
       "quorvanel: -: cannot write: Broken pipe\n"},
      {"a full disk", ">/dev/null", "s/x.au",
       "quorvanel: s/x.au: cannot write: No space left on device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    const SmallDisk disk(scratch.file("s"), "200k");
    if (std::string(row.output) != "-" && !disk.mounted()) {
      GTEST_SKIP() << "mounting the small tmpfs needs root";
    }
    const fs::path error = scratch.work().parent_path() / "error";
    const std::string script =
        std::string("exec \"$0\" \"$@\" ") + row.redirection + " 2>" + shellWord(error.string());
    RunningTool tool(scratch.work(),
                     {{"render", "--format", "i16", "--samples", "9000000000000000000", row.output},
                      {"bash", "-c", script},
                      {SIGPIPE},
                      false});
    ASSERT_TRUE(eventually([&] { return !tool.running(); })) << "the render went on";
    const int status = tool.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "killed by " << strsignal(WTERMSIG(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(readText(error), row.error);
    EXPECT_TRUE(fs::is_empty(scratch.file("s")));
  }
}

// A folder that nobody may write and enter but not read (mode 0300): the new file takes the old
// one's name, but the folder cannot be opened to flush it. The run has succeeded, with a warning
// for what it could not make durable.
TEST(WriteFailure, AFolderThatCannotBeFlushedAfterTheRenameIsOnlyAWarning) {
  if (!isRoot()) {
    GTEST_SKIP() << "running the tool as another user (nobody) needs root";
  }
  struct Row {
    const char* command;
    const char* output;
  };
  for (const Row& row : {Row{"render --samples 300", "d/x.wav"}, Row{"plot", "d/x.png"}}) {
    SCOPED_TRACE(row.output);
    const Scratch scratch;
    const AsNobody nobody(scratch);
    const fs::path folder = scratch.file("d");
    fs::create_directory(folder);
    std::ofstream(scratch.file(row.output)) << "the old file";
    ASSERT_EQ(chown(folder.c_str(), AsNobody::ID, AsNobody::ID), 0);
    ASSERT_EQ(chown(scratch.file(row.output).c_str(), AsNobody::ID, AsNobody::ID), 0);
    fs::permissions(folder, fs::perms(0300));
    const ToolRun run = nobody.run(std::string(row.command) + " " + row.output);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, std::string("quorvanel: warning: ") + row.output +
                           ": written, but its folder could not be flushed to the disk: "
                           "Permission denied\n");
    if (std::string(row.output) == "d/x.wav") {
      EXPECT_EQ(readSound(scratch.file(row.output)).values.size(), 300u);
    } else {
      EXPECT_EQ(readText(scratch.file(row.output)).substr(1, 3), "PNG");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{fs::path(row.output).filename().string()});
  }
}

}  // namespace
