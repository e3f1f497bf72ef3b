// Output paths that earlier runs of the tool got wrong, with the tool run as a command on real
// files: a filesystem that cannot reserve room (fallocate unsupported, as on ext2, NFSv3 and
// many FUSE filesystems), links that designate standard output, and targets that cannot be
// renamed over or whose temporary name passes PATH_MAX.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/sound_reading.h"
#include "tests/tool/test_conditions.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

// The rewrite in place where every fallocate fails with EOPNOTSUPP (strace injects it): the room
// is still claimed before the old content is touched, without reading the target, which a
// write-only file does not allow.
TEST(OutputPaths, WithoutFallocateTheRewriteInPlaceStillReservesItsRoom) {
  if (!isRoot()) {
    GTEST_SKIP() << "running the tool as nobody and mounting a tmpfs need root";
  }
  struct Row {
    const char* name;
    const char* samples;  // of the new render, over 80000 f64 samples
    bool asNobody;        // a write-only file of nobody's in a folder of root's
    int status;
    const char* error;
  };
  const Row rows[] = {
      {"a hard-linked file", "100000", false, 0, ""},
      {"a write-only file in a folder that takes no new file", "100000", true, 0, ""},
      {"a hard-linked file on a full disk", "150000", false, 1,
       "quorvanel: s/old.wav: cannot write: No space left on device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    const AsNobody nobody(scratch);
    // 2 MiB: the new render fits beside the old one, but not 150000 samples in the file at once.
    const SmallDisk disk(scratch.file("s"), "2m");
    ASSERT_TRUE(disk.mounted());
    ASSERT_EQ(scratch.run("render --format f64 --samples 80000 s/old.wav").status, 0);
    if (row.asNobody) {
      fs::permissions(scratch.file("s"), fs::perms(0755));
      ASSERT_EQ(chown(scratch.file("s/old.wav").c_str(), AsNobody::ID, AsNobody::ID), 0);
      fs::permissions(scratch.file("s/old.wav"), fs::perms(0200));
    } else {
      fs::create_hard_link(scratch.file("s/old.wav"), scratch.file("s/other.wav"));
    }
    const std::string old = readText(scratch.file("s/old.wav"));
    const ino_t inode = inodeOf(scratch.file("s/old.wav"));
    const fs::path trace = scratch.work().parent_path() / "trace";
    const std::string command = row.asNobody ? nobody.command() : shellWord(QUORVANEL_TOOL_PATH);
    const ToolRun run = scratch.runProgram(
        "env", "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o " + shellWord(trace.string()) +
                   " -e trace=fallocate -e inject=fallocate:error=EOPNOTSUPP " + command +
                   " render --format f64 --samples " + row.samples + " s/old.wav");
    EXPECT_NE(readText(trace).find("EOPNOTSUPP"), std::string::npos) << "nothing injected";
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_EQ(run.err, row.error);
    EXPECT_EQ(inodeOf(scratch.file("s/old.wav")), inode);
    if (row.status == 0) {
      EXPECT_EQ(readSound(scratch.file("s/old.wav")).values.size(), std::stoul(row.samples));
    } else {
      EXPECT_TRUE(readText(scratch.file("s/old.wav")) == old);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.file("s")), {}), row.asNobody ? 1 : 2);
  }
}

// A symlink to /dev/stdout or /proc/self/fd/1 writes to what standard output is, as sox does:
// a pipe, or a file even once its name is gone.
TEST(OutputPaths, ALinkToStandardOutputWritesWhatItDesignates) {
  struct Row {
    const char* name;
    const char* link;
    const char* output;
    const char* script;  // TOOL stands for the tool, OUT for the output
  };
  const Row rows[] = {
      {"/dev/stdout on a pipe", "/dev/stdout", "link.au", "set -o pipefail; TOOL OUT | cat"},
      {"/proc/self/fd/1 on a pipe", "/proc/self/fd/1", "link.au",
       "set -o pipefail; TOOL OUT | cat"},
      {"/dev/stdout on a deleted file", "/dev/stdout", "link.wav",
       "exec 3>../gone.wav && rm ../gone.wav && TOOL OUT >&3 && cat /proc/self/fd/3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    fs::create_symlink(row.link, scratch.file(row.output));
    std::string script = row.script;
    script.replace(script.find("TOOL"), 4,
                   shellWord(QUORVANEL_TOOL_PATH) + " render --samples 100");
    script.replace(script.find("OUT"), 3, row.output);
    const ToolRun run = scratch.runProgram("bash", "-c " + shellWord(script));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const fs::path received =
        scratch.work().parent_path() / ("received" + fs::path(row.output).extension().string());
    std::ofstream(received, std::ios::binary) << run.out;
    EXPECT_EQ(readSound(received).values.size(), 100u);
    EXPECT_EQ(scratch.listing(), std::vector<std::string>{row.output});
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.work().parent_path()), {}), 4)
        << "work, stdout, stderr, received";
  }
}

// A bind-mounted file cannot be renamed over (EBUSY) but can be written: the render goes into it
// in place, and so into the file mounted there.
TEST(OutputPaths, ABindMountedFileIsRewrittenInPlace) {
  if (!isRoot()) {
    GTEST_SKIP() << "bind mounts need root";
  }
  const Scratch scratch;
  const fs::path source = scratch.work().parent_path() / "source.wav";
  std::ofstream(source) << "the mounted file";
  std::ofstream(scratch.file("x.wav")) << "hidden under the mount";
  ASSERT_EQ(mount(source.c_str(), scratch.file("x.wav").c_str(), nullptr, MS_BIND, nullptr), 0);
  const ToolRun run = scratch.run("render --samples 300 x.wav");
  umount2(scratch.file("x.wav").c_str(), MNT_DETACH);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readSound(source).values.size(), 300u);
  EXPECT_EQ(readText(scratch.file("x.wav")), "hidden under the mount");
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"x.wav"});
}

// The folder at `path` under `root`, made where it is missing and opened one step at a time, since
// no absolute form of a long path fits PATH_MAX.
int openDeep(const fs::path& root, const std::string& path) {
  int folder = open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const fs::path& part : fs::path(path)) {
    mkdirat(folder, part.c_str(), 0755);
    const int next = openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(folder);
    folder = next;
  }
  return folder;
}

// A path of 4090 bytes fits PATH_MAX, but its folder joined with the temporary's name (8 bytes
// longer) does not: the temporary is made and renamed relative to the folder, so a new file and
// a replaced one are written all the same.
TEST(OutputPaths, APathThatOnlyJustFitsPathMaxIsWritten) {
  const Scratch scratch;
  const std::string part(200, 'd');
  std::string folder;
  while (folder.size() + part.size() + 1 + 6 < 4090) {
    folder += part + "/";
  }
  folder += std::string(4090 - folder.size() - 6, 'e');
  const std::string path = folder + "/x.wav";
  ASSERT_EQ(path.size(), 4090u);
  const int deep = openDeep(scratch.work(), folder);
  ASSERT_GE(deep, 0);
  for (const int samples : {300, 400}) {
    SCOPED_TRACE(samples);
    const ToolRun run = scratch.run("render --samples " + std::to_string(samples) + " " + path);
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat status {};
    ASSERT_EQ(fstatat(deep, "x.wav", &status, 0), 0);
    EXPECT_EQ(status.st_size, 44 + 2 * samples);
    const int listed = openat(deep, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = fdopendir(listed);
    ASSERT_NE(entries, nullptr);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(entries)) {
      if (entry->d_name[0] != '.' || std::string(entry->d_name).size() > 2) {
        names.emplace_back(entry->d_name);
      }
    }
    closedir(entries);
    EXPECT_EQ(names, std::vector<std::string>{"x.wav"});
  }
  close(deep);
}

}  // namespace
