// Rewriting a file the user already has, with the tool run as a command: a file with other hard
// links or in a folder that takes no new file keeps its inode and holds the whole old render or
// the whole new one, against a full disk, a signal during the copy and a second render, and a
// shorter render leaves no tail of the longer; every output reaches the disk before it takes its
// name; the loaded module is never written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/sound_reading.h"
#include "tests/tool/running_tool.h"
#include "tests/tool/test_conditions.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

// A render of 80000 f64 samples hard-linked under a second name, rendered over with more: on a
// disk of 2 MiB the new render fits beside the old one, but not both at once in the file. The
// old render survives whole under both names, or the new one replaces it under both.
TEST(Replacement, AHardLinkedFileOnAFullDiskKeepsItsOldRenderWhole) {
  if (!isRoot()) {
    GTEST_SKIP() << "mounting the small tmpfs needs root";
  }
  struct Row {
    const char* samples;
    int status;
    bool replaced;
  };
  for (const Row& row : {Row{"150000", 1, false}, Row{"20000", 0, true}}) {
    SCOPED_TRACE(row.samples);
    const Scratch scratch;
    const SmallDisk disk(scratch.file("s"), "2m");
    if (!disk.mounted()) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    ASSERT_EQ(scratch.run("render --format f64 --samples 80000 s/old.wav").status, 0);
    fs::create_hard_link(scratch.file("s/old.wav"), scratch.file("s/other.wav"));
    const std::string old = readText(scratch.file("s/old.wav"));
    const ToolRun run =
        scratch.run(std::string("render --format f64 --samples ") + row.samples + " s/old.wav");
    EXPECT_EQ(run.status, row.status) << run.err;
    if (row.replaced) {
      EXPECT_EQ(readSound(scratch.file("s/other.wav")).values.size(), 20000u);
    } else {
      EXPECT_EQ(run.err, "quorvanel: s/old.wav: cannot write: No space left on device\n");
      EXPECT_TRUE(readText(scratch.file("s/other.wav")) == old);
    }
    EXPECT_TRUE(readText(scratch.file("s/old.wav")) == readText(scratch.file("s/other.wav")));
    EXPECT_EQ(inodeOf(scratch.file("s/old.wav")), inodeOf(scratch.file("s/other.wav")));
    EXPECT_EQ(fs::directory_entry(scratch.file("s/.old.wav")).exists(), false);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.file("s")), {}), 2);
  }
}

// A TERM that arrives as the copy into a hard-linked file begins (strace sends it on entry to
// the copy's first call) waits for the copy to end: both names hold the new render, whole, the
// temporary is gone, and the tool then dies of the signal.
TEST(Replacement, ASignalDuringTheCopyIntoAHardLinkedFileWaitsForItsEnd) {
  const Scratch scratch;
  ASSERT_EQ(scratch.run("render --format f64 --samples 100 old.wav").status, 0);
  fs::create_hard_link(scratch.file("old.wav"), scratch.file("other.wav"));
  RunningTool tool(scratch.work(), {{"render", "--format", "f64", "--samples", "5000", "old.wav"},
                                    {"strace", "-qq", "-o", "/dev/null", "-e", "trace=sendfile",
                                     "-e", "inject=sendfile:signal=SIGTERM:when=1"},
                                    {},
                                    false});
  const int status = tool.wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(readSound(scratch.file("other.wav")).values.size(), 5000u);
  EXPECT_TRUE(readText(scratch.file("old.wav")) == readText(scratch.file("other.wav")));
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"old.wav", "other.wav"}));
}

bool waitsForLock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string number, arrow, kind, advisory, access, holder;
    words >> number >> arrow >> kind >> advisory >> access >> holder;
    if (arrow == "->" && kind == "FLOCK" && holder == std::to_string(pid)) {
      return true;
    }
  }
  return false;
}

// Two renders into one hard-linked file take turns: while another holds the file's lock, the
// tool waits with the file untouched, and writes once the lock is released.
TEST(Replacement, ASecondRenderIntoAHardLinkedFileWaitsForTheFirst) {
  const Scratch scratch;
  ASSERT_EQ(scratch.run("render --samples 100 old.wav").status, 0);
  fs::create_hard_link(scratch.file("old.wav"), scratch.file("other.wav"));
  const std::string old = readText(scratch.file("old.wav"));
  const int held = open(scratch.file("other.wav").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  RunningTool tool(scratch.work(), {{"render", "--samples", "3000", "old.wav"}, {}, {}, false});
  ASSERT_TRUE(eventually([&] { return waitsForLock(tool.pid()) || !tool.running(); }));
  EXPECT_TRUE(tool.running()) << "the tool wrote without waiting for the lock";
  EXPECT_TRUE(readText(scratch.file("other.wav")) == old);
  close(held);
  const int status = tool.wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readSound(scratch.file("other.wav")).values.size(), 3000u);
}

// A user who may write a file but not its folder (no temporary beside it) still renders over
// it, in place, as sox does; the file keeps its inode, owner and mode. A new file there is
// refused.
TEST(Replacement, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  if (!isRoot()) {
    GTEST_SKIP() << "running the tool as another user (nobody) needs root";
  }
  const Scratch scratch;
  fs::permissions(scratch.work().parent_path(), fs::perms(0755));
  const fs::path folder = scratch.file("locked");
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms(0755));  // root's: nobody may not create files here
  std::ofstream(folder / "mine.wav") << "nobody's old file";
  ASSERT_EQ(chown((folder / "mine.wav").c_str(), 65534, 65534), 0);
  fs::permissions(folder / "mine.wav", fs::perms(0640));
  const ino_t inode = inodeOf(folder / "mine.wav");
  // The tool and its module copied where nobody may reach them: the build may lie under a folder
  // that only root can enter (/root, on a fresh machine).
  const fs::path tools = scratch.work().parent_path() / "tools";
  fs::create_directory(tools);
  fs::permissions(tools, fs::perms(0755));
  fs::copy_file(QUORVANEL_TOOL_PATH, tools / "quorvanel");
  fs::copy_file(QUORVANEL_LIBRARY_PATH, tools / "libquorvanel.so");
  const std::string asNobody =
      "--reuid=65534 --regid=65534 --clear-groups '" + (tools / "quorvanel").string() + "' ";
  struct Row {
    const char* output;
    int status;
    const char* error;
  };
  for (const Row& row :
       {Row{"locked/mine.wav", 0, ""},
        Row{"locked/new.wav", 1, "quorvanel: locked/new.wav: cannot write: Permission denied\n"}}) {
    SCOPED_TRACE(row.output);
    const ToolRun run =
        scratch.runProgram("setpriv", asNobody + "render --samples 300 " + row.output);
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_EQ(run.err, row.error);
  }
  EXPECT_EQ(readSound(folder / "mine.wav").values.size(), 300u);
  EXPECT_EQ(inodeOf(folder / "mine.wav"), inode);
  struct stat status {};
  ASSERT_EQ(stat((folder / "mine.wav").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"mine.wav"});
}

// A longer render, then a shorter one, into a file that is rewritten in place: every name of it
// holds exactly what the shorter render writes into a new file, with no tail of the longer one.
// Each kind of container, hard-linked; and, as another user, a writable file in a folder
// that takes no new file.
TEST(Replacement, AShorterRenderInPlaceLeavesNoTailOfTheLonger) {
  struct Row {
    const char* name;
    bool asNobody;
  };
  const std::vector<Row> rows = {{"linked.wav", false},
                                 {"linked.aiff", false},
                                 {"linked.au", false},
                                 {"linked.w64", false},
                                 {"locked/mine.wav", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.asNobody && !isRoot()) {
      continue;  // running the tool as another user (nobody) needs root
    }
    const Scratch scratch;
    const fs::path target = scratch.file(row.name);
    const std::string options = " --format i32 --source saw --frequency 300 ";
    std::vector<fs::path> names = {target};
    ToolRun longer;
    ToolRun shorter;
    if (row.asNobody) {
      const AsNobody nobody(scratch);
      fs::create_directory(target.parent_path());
      fs::permissions(target.parent_path(), fs::perms(0755));  // root's: no new file for nobody
      std::ofstream(target) << "nobody's old file";
      ASSERT_EQ(chown(target.c_str(), AsNobody::ID, AsNobody::ID), 0);
      longer = nobody.run("render --samples 5000" + options + row.name);
      shorter = nobody.run("render --samples 1200" + options + row.name);
    } else {
      longer = scratch.run("render --samples 5000" + options + row.name);
      names.push_back(scratch.file(std::string("other-") + row.name));
      fs::create_hard_link(target, names.back());
      shorter = scratch.run("render --samples 1200" + options + row.name);
    }
    ASSERT_EQ(longer.status, 0) << longer.err;
    ASSERT_EQ(shorter.status, 0) << shorter.err;
    const std::string fresh = std::string("fresh") + fs::path(row.name).extension().string();
    ASSERT_EQ(scratch.run("render --samples 1200" + options + fresh).status, 0);
    const std::vector<unsigned char> expected = readBytes(scratch.file(fresh));
    for (const fs::path& name : names) {
      const std::vector<unsigned char> held = readBytes(name);
      EXPECT_EQ(held.size(), expected.size()) << name;
      EXPECT_TRUE(held == expected) << name << " differs from a fresh render of its length";
    }
  }
}

// The system calls that make a file durable, as strace -y shows them, in order.
std::vector<std::string> durabilityCalls(const Scratch& scratch, const std::string& arguments) {
  const fs::path log = scratch.work() / ".." / "trace";
  // Without the leak check of the sanitizer build, which cannot stop a process that strace
  // traces.
  const ToolRun run = scratch.runProgram(
      "env", "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -y -o '" + log.string() +
                 "' -e trace=fsync,fdatasync,rename,renameat,renameat2,sendfile '" +
                 QUORVANEL_TOOL_PATH + "' " + arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream trace(log);
  std::vector<std::string> calls;
  std::string line;
  while (std::getline(trace, line)) {
    // Without the thread id in front.
    calls.push_back(line.substr(std::min(line.find_first_not_of("0123456789 "), line.size())));
  }
  return calls;
}

// The position of the first call that starts with `call` and names `path` in it, after `from`.
std::size_t findCall(const std::vector<std::string>& calls, const std::string& call,
                     const std::string& path, std::size_t from = 0) {
  for (std::size_t i = from; i < calls.size(); ++i) {
    if (calls[i].rfind(call, 0) == 0 && calls[i].find(path) != std::string::npos) {
      return i;
    }
  }
  return calls.size();
}

// A new or replaced file is flushed before the rename and its folder after it; a file copied
// into in place is flushed after the copy: after a power loss, the name holds the old file or
// the whole new one.
TEST(Replacement, AnOutputReachesTheDiskBeforeItTakesItsName) {
  struct Row {
    const char* arguments;
    const char* name;
    bool existing;
    bool linked;
  };
  const Row rows[] = {
      {"render --samples 100 new.wav", "new.wav", false, false},
      {"render --samples 100 old.flac", "old.flac", true, false},
      {"render --samples 100 linked.au", "linked.au", true, true},
      {"plot --samples 100 picture.png", "picture.png", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const Scratch scratch;
    const fs::path target = fs::canonical(scratch.work()) / row.name;
    if (row.existing) {
      std::ofstream(target) << "old";
    }
    if (row.linked) {
      fs::create_hard_link(target, scratch.file("other"));
    }
    const std::vector<std::string> calls = durabilityCalls(scratch, row.arguments);
    std::ostringstream shown;
    for (const std::string& call : calls) {
      shown << call << "\n";
    }
    SCOPED_TRACE(shown.str());
    const std::string temporary = std::string(".") + row.name + ".";
    const std::size_t flushed = findCall(calls, "fsync(", temporary);
    ASSERT_LT(flushed, calls.size());
    if (row.linked) {
      const std::size_t copied = findCall(calls, "sendfile(", "<" + target.string() + ">", flushed);
      ASSERT_LT(copied, calls.size());
      EXPECT_LT(findCall(calls, "fsync(", "<" + target.string() + ">", copied), calls.size());
    } else {
      const std::size_t renamed = findCall(calls, "rename", temporary, flushed);
      ASSERT_LT(renamed, calls.size());
      EXPECT_LT(
          findCall(calls, "fsync(", "<" + fs::canonical(scratch.work()).string() + ">", renamed),
          calls.size());
    }
  }
}

// Rendering into the module the tool runs would change its code under it: refused with one
// line before anything is written, however the output names the module's file.
TEST(Replacement, TheLoadedModuleFileIsNeverAnOutput) {
  struct Row {
    const char* arguments;
    const char* output;
  };
  const Row rows[] = {
      {"render --module ./m.wav m.wav", "m.wav"},
      {"render --module ./m.wav --format i32 linked.wav", "linked.wav"},
      {"render --module ./m.wav link.au", "link.au"},
      {"plot --module ./m.wav m.png", "m.png"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const Scratch scratch;
    fs::copy_file(QUORVANEL_LIBRARY_PATH, scratch.file("m.wav"));
    fs::create_hard_link(scratch.file("m.wav"), scratch.file("linked.wav"));
    fs::create_symlink("m.wav", scratch.file("link.au"));
    fs::create_hard_link(scratch.file("m.wav"), scratch.file("m.png"));
    const ToolRun run = scratch.run(row.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("quorvanel: ") + row.output +
                           ": is the module file being run (loaded from ./m.wav); write another "
                           "file\n");
    EXPECT_TRUE(readText(scratch.file("m.wav")) == readText(QUORVANEL_LIBRARY_PATH));
    EXPECT_EQ(scratch.listing(),
              (std::vector<std::string>{"link.au", "linked.wav", "m.png", "m.wav"}));
  }
}

}  // namespace
