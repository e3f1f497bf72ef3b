// The user's data is never lost or corrupted: files past 4 GiB, every kind of output path, long
// names and write errors, each with the tool run as a command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "tests/support/oracle/signal_oracle.h"
#include "tests/support/sound_reading.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

// Uses lstat, so a symlink is described as itself and not as what it points to; the checks for a
// FIFO and for an unreplaced device depend on that. A failed call is recorded without stopping the
// test, and the zeroed structure is returned.
struct stat statusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

// 2^29 + 1000 doubles: 8000 bytes past 4 GiB of data.
constexpr std::int64_t LARGE = (std::int64_t{1} << 29) + 1000;

TEST(Output, PastFourGibibytesAWavBecomesRf64AndAnAiffIsRefusedBeforeRendering) {
  const Scratch scratch;
  struct statvfs space {};
  ASSERT_EQ(statvfs(scratch.work().c_str(), &space), 0);
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize. The WAV alone
  // takes 4294975296 bytes of data, so the 6 GiB asked for leave room to spare, and a smaller disk
  // skips the test instead of failing it.
  const double freeBytes = double(space.f_bavail) * double(space.f_frsize);
  if (freeBytes < 6.0 * (1u << 30)) {
    GTEST_SKIP() << "needs 6 GiB free in " << scratch.work() << ", has " << freeBytes << " bytes";
  }
  const std::string options = "render --format f64 --source square --frequency 1000 --samples " +
                              std::to_string(LARGE) + " ";
  // The empty listing afterwards shows that the refusal left neither a partial file nor a
  // temporary.
  const ToolRun aiff = scratch.run(options + "large.aiff");
  EXPECT_EQ(aiff.status, 1);
  EXPECT_EQ(aiff.err,
            "quorvanel: large.aiff: 536871912 f64 samples (4294975296 bytes) are more than AIFF "
            "can hold (536870399 samples); write .wav, .flac or .au\n");
  EXPECT_TRUE(scratch.listing().empty());

  const ToolRun wav = scratch.run(options + "large.wav");
  ASSERT_EQ(wav.status, 0) << wav.err;
  // Reading just the tail keeps 4 GiB out of memory and still tests the large offsets: the first
  // sample read is 536871896, whose data starts 7872 bytes past 4 GiB, where a 32-bit offset would
  // have wrapped.
  const sf_count_t last = 16;
  const SoundData tail = readSoundStretch(scratch.file("large.wav"), LARGE - last, last);
  EXPECT_EQ(tail.info.format, SF_FORMAT_RF64 | SF_FORMAT_DOUBLE);
  EXPECT_EQ(tail.info.frames, LARGE);
  // The comparison is exact, with no tolerance. The sample index survives the conversion to
  // double, being far below 2^53.
  for (sf_count_t i = 0; i < last; ++i) {
    EXPECT_EQ(tail.values[std::size_t(i)],
              oracle::square(1000.0, 0.5, 48000.0, double(LARGE - last + i)));
  }
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"large.wav"});
}

// One row of the target test: prepare sets up the work folder before the tool runs, and check
// inspects it afterwards against the expected exit status.
struct TargetCase {
  const char* kind;
  std::string output;
  std::function<void(const Scratch&)> prepare;
  int status;
  std::function<void(const Scratch&)> check;
};

TEST(Output, EachKindOfTargetIsKeptAsWhatItIs) {
  const bool root = geteuid() == 0;
  const TargetCase cases[] = {
      {"symlink: the target is replaced, the link stays", "link.wav",
       [](const Scratch& s) {
         // The unnamed stream is closed at the end of its statement, so the old content is in the
         // file before the tool starts.
         std::ofstream(s.file("real.wav")) << "old";
         fs::create_symlink("real.wav", s.file("link.wav"));
       },
       0,
       [](const Scratch& s) {
         EXPECT_TRUE(fs::is_symlink(s.file("link.wav")));
         // Read under the real name, so that a render which replaced the link itself would not
         // pass.
         EXPECT_EQ(readSound(s.file("real.wav")).values.size(), 100u);
         EXPECT_EQ(s.listing(), (std::vector<std::string>{"link.wav", "real.wav"}));
       }},
      {"dangling symlink: its target is created", "dangling.wav",
       [](const Scratch& s) { fs::create_symlink("made.wav", s.file("dangling.wav")); }, 0,
       [](const Scratch& s) {
         EXPECT_TRUE(fs::is_symlink(s.file("dangling.wav")));
         EXPECT_EQ(readSound(s.file("made.wav")).values.size(), 100u);
       }},
      {"mode 0640 and owner kept", "kept.wav",
       [root](const Scratch& s) {
         std::ofstream(s.file("kept.wav")) << "old";
         // With the common umask of 022 a newly created file would get 0644, so a replacement that
         // did not carry the mode over would show.
         fs::permissions(s.file("kept.wav"), fs::perms(0640));
         // Giving a file to another owner takes root, so the owner is set and checked under root
         // and the mode in either case.
         if (root) {
           ASSERT_EQ(chown(s.file("kept.wav").c_str(), 65534, 65534), 0);
         }
       },
       0,
       [root](const Scratch& s) {
         const struct stat status = statusOf(s.file("kept.wav"));
         // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
         EXPECT_EQ(status.st_mode & 07777, 0640u);
         if (root) {
           EXPECT_EQ(status.st_uid, 65534u);
           EXPECT_EQ(status.st_gid, 65534u);
         }
         EXPECT_EQ(readSound(s.file("kept.wav")).values.size(), 100u);
       }},
      {"hard link: both names keep one inode", "linked.wav",
       [](const Scratch& s) {
         std::ofstream(s.file("linked.wav")) << "old";
         fs::create_hard_link(s.file("linked.wav"), s.file("other.wav"));
       },
       0,
       [](const Scratch& s) {
         // Renaming a new file over linked.wav would give that name a new inode and leave
         // other.wav with the old content and a link count of 1.
         EXPECT_EQ(statusOf(s.file("linked.wav")).st_ino, statusOf(s.file("other.wav")).st_ino);
         EXPECT_EQ(statusOf(s.file("other.wav")).st_nlink, 2u);
         EXPECT_EQ(readSound(s.file("other.wav")).values.size(), 100u);
         EXPECT_EQ(s.listing(), (std::vector<std::string>{"linked.wav", "other.wav"}));
       }},
      {"character device through a symlink: written, not replaced", "null.au",
       [](const Scratch& s) { fs::create_symlink("/dev/null", s.file("null.au")); }, 0,
       [](const Scratch&) { EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode)); }},
      {"directory: refused", "folder.wav",
       [](const Scratch& s) { fs::create_directory(s.file("folder.wav")); }, 1,
       [](const Scratch& s) {
         EXPECT_TRUE(fs::is_directory(s.file("folder.wav")));
         EXPECT_TRUE(fs::is_empty(s.file("folder.wav")));
       }},
      {"a name of 250 characters: its temporary fits too", std::string(246, 'n') + ".wav",
       [](const Scratch&) {}, 0,
       [](const Scratch& s) {
         // The name is 246 + 4 = 250 bytes. Linux file systems commonly allow 255, so a temporary
         // name made by adding more than 5 bytes would not fit.
         EXPECT_EQ(readSound(s.file(std::string(246, 'n') + ".wav")).values.size(), 100u);
         EXPECT_EQ(s.listing().size(), 1u);
       }},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const Scratch scratch;
    // Runs before the tool in a fresh folder, so no row sees another's files. An ASSERT that fails
    // inside prepare returns from that lambda alone, and the row carries on.
    c.prepare(scratch);
    const ToolRun run = scratch.run("render --samples 100 '" + c.output + "'");
    EXPECT_EQ(run.status, c.status) << run.err;
    c.check(scratch);
  }
}

// A FIFO is written in place for a reader, in a format that streams; a WAV, whose header is
// completed last, is refused there with the formats that stream; the FIFO stays a FIFO.
TEST(Output, AFifoIsWrittenInPlace) {
  struct Row {
    const char* name;
    int status;
    std::size_t frames;
  };
  for (const Row& row : {Row{"pipe.au", 0, 300}, Row{"pipe.flac", 0, 300}, Row{"pipe.wav", 1, 0}}) {
    SCOPED_TRACE(row.name);
    const Scratch scratch;
    ASSERT_EQ(mkfifo(scratch.file(row.name).c_str(), 0644), 0);
    // Kept beside the work folder, not in it, so that the listing below holds the FIFO alone.
    const fs::path copy = scratch.work() / ".." / row.name;
    // The reader keeps what arrives, as a user's program would.
    auto reader = std::async(std::launch::async, [&] {
      // Opening a FIFO for reading blocks until a writer opens it, hence the separate thread,
      // started before the tool.
      std::ifstream in(scratch.file(row.name), std::ios::binary);
      // The copy is created even when nothing arrives, which the size check of the refused row
      // needs.
      std::ofstream(copy, std::ios::binary) << in.rdbuf();
    });
    const ToolRun run = scratch.run(std::string("render --samples 300 ") + row.name);
    if (run.status != 0) {
      // Refused before the tool opened it: the reader, waiting for a writer, is let go with
      // nothing (once it waits: until then no writer can open).
      int writer = -1;
      // With O_NONBLOCK, opening for writing fails while no reader has the FIFO open, so the loop
      // retries until the reader is there.
      while ((writer = open(scratch.file(row.name).c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // Closing the last writer gives the reader its end of file.
      close(writer);
    }
    // Waits until the copy is complete and closed before it is read. In the refused row this must
    // come after the writer above, or it would wait forever.
    reader.get();
    EXPECT_EQ(run.status, row.status) << run.err;
    EXPECT_TRUE(S_ISFIFO(statusOf(scratch.file(row.name)).st_mode));
    EXPECT_EQ(scratch.listing(), std::vector<std::string>{row.name});
    if (row.status == 0) {
      EXPECT_EQ(readSound(copy).values.size(), row.frames);
    } else {
      EXPECT_NE(run.err.find("cannot be written to a FIFO"), std::string::npos) << run.err;
      EXPECT_EQ(fs::file_size(copy), 0u);
    }
  }
}

// Standard output full, or a file on a full device: exit 1 with one line, for every command.
TEST(Output, EveryWriteErrorIsAnErrorOfOneLine) {
  struct Row {
    std::string arguments;
    bool toFull;  // standard output to /dev/full
    std::string line;
  };
  const Row rows[] = {
      {"props", true, "quorvanel: standard output: cannot write: No space left on device\n"},
      {"props --json", true, "quorvanel: standard output: cannot write: No space left on device\n"},
      {"--help", true, "quorvanel: standard output: cannot write: No space left on device\n"},
      {"render --help", true,
       "quorvanel: standard output: cannot write: No space left on device\n"},
      {"--version", true, "quorvanel: standard output: cannot write: No space left on device\n"},
      {"render --samples 100000 -", true, "quorvanel: -: cannot write: No space left on device\n"},
      {"render --samples 100000 full.au", false,
       "quorvanel: full.au: cannot write: No space left on device\n"},
      {"plot full.png", false, "quorvanel: full.png: cannot write: No space left on device\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments);
    const Scratch scratch;
    // /dev/full opens normally and fails each write with ENOSPC, so the error arises while
    // writing, not on opening. The links give it names whose extensions select a format.
    fs::create_symlink("/dev/full", scratch.file("full.au"));
    fs::create_symlink("/dev/full", scratch.file("full.png"));
    const ToolRun run = scratch.run(row.arguments, row.toFull ? "/dev/full" : "");
    EXPECT_EQ(run.status, 1);
    // Compares the whole of standard error, so a second line or a repeated message fails too.
    EXPECT_EQ(run.err, row.line);
  }
}

}  // namespace
