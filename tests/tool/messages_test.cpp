// What the tool says names what is at fault: the option that set a length, the level as given,
// the module's architecture, an empty --module, a thread it cannot start; every name of the noise
// takes --noise-skip; and a warning starts a line of its own after the progress line.
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/tool/running_tool.h"
#include "tests/tool/tool_run.h"

namespace {

namespace fs = std::filesystem;

struct MessageCase {
  std::string arguments;
  int status;
  std::string line;  // the whole line, or its start when it does not end in a newline
};

// A copy of the built module with the ELF class and machine set to another's.
void writeForeignModule(const fs::path& path, unsigned char elfClass, std::uint16_t machine) {
  fs::copy_file(QUORVANEL_LIBRARY_PATH, path);
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(EI_CLASS);
  file.put(static_cast<char>(elfClass));
  // e_machine, at byte 18 in either class, little-endian as the built module is.
  file.seekp(EI_NIDENT + 2);
  file.put(static_cast<char>(machine & 0xFF));
  file.put(static_cast<char>(machine >> 8));
}

// The machine of the built module, and one that is not it.
std::uint16_t builtMachine() {
  const std::vector<unsigned char> bytes = readBytes(QUORVANEL_LIBRARY_PATH);
  return static_cast<std::uint16_t>(bytes[EI_NIDENT + 2] | bytes[EI_NIDENT + 3] << 8);
}

TEST(Messages, EachNamesWhatIsAtFault) {
  const bool onAArch64 = builtMachine() == EM_AARCH64;
  const std::string other = onAArch64 ? "x86-64" : "AArch64";
  const MessageCase cases[] = {
      // A plot's length, named by the option that set it.
      {"plot --seconds 0.00003 p.png", 2,
       "--seconds: 3e-05 s at 48000 Hz is 1 sample; a plot needs at least 2 elements\n"},
      {"plot --rate 1 --source noise p.png", 2,
       "--rate: the default length, 1 s at 1 Hz, is 1 sample; a plot needs at least 2 "
       "elements\n"},
      {"plot --rate 20000000 p.png", 2,
       "--rate: the default length, 1 s at 20000000 Hz, is 20000000 samples; a plot takes at most "
       "16777216 samples (0.839 s at 20000000 Hz); render longer stretches with quorvanel "
       "render\n"},
      {"plot --samples 1 p.png", 2, "--samples: a plot needs at least 2 elements\n"},
      // A count that fits 64 bits is taken (and then too long for a plot); 2^63 is not.
      {"plot --seconds 1.8751e14 p.png", 2,
       "--seconds: 1.8751e+14 s at 48000 Hz is 9000480000000000000 samples; a plot takes at "
       "most"},
      {"plot --seconds 1.92153e14 p.png", 2,
       "--seconds: 1.92153e+14 s at 48000 Hz is 9223344000000000000 samples"},
      {"render --seconds 1.9216e14 out.wav", 2,
       "--seconds: 1.9216e+14 s is more samples than a 64-bit count holds at 48000 Hz\n"},
      {"render --level 6200 out.wav", 2,
       "--level: 6200 dBFS is an amplitude beyond 1.7976931348623157e+308, outside the range 0 "
       "to 1.7976931348623157e+308 of \"Amplitude\"\n"},
      // An empty --module, as an unset shell variable gives it, in either spelling.
      {"props --module ''", 2,
       "--module: expected the path of a module library, got an empty one\n"},
      {"render --module '' out.wav", 2,
       "--module: expected the path of a module library, got an empty one\n"},
      {"props --module=", 2, "props: --module: 1 required PATH missing"},
      // A module built for another machine or class says what it is.
      {"props --module ../foreign.so", 1,
       "../foreign.so: not a loadable library: a 64-bit ELF shared object for " + other +
           ", not a 64-bit ELF shared object for " + (onAArch64 ? "AArch64" : "x86-64") + "\n"},
      {"props --module ../narrow.so", 1,
       "../narrow.so: not a loadable library: a 32-bit ELF shared object for x86 (i386), not a "
       "64-bit ELF shared object for"},
      {"render --source saw --noise-skip 5 out.wav", 2,
       "--noise-skip: only with --source noise (the source is Saw Tooth)\n"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Scratch scratch;
    const fs::path outside = scratch.work() / "..";
    writeForeignModule(outside / "foreign.so", ELFCLASS64, onAArch64 ? EM_X86_64 : EM_AARCH64);
    writeForeignModule(outside / "narrow.so", ELFCLASS32, EM_386);
    const ToolRun run = scratch.run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("quorvanel: " + c.line, 0), 0u) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(scratch.listing().empty());
  }
}

// A length in seconds is whole samples, at least one, however short.
TEST(Messages, AShortLengthInSecondsIsOneSample) {
  for (const char* seconds : {"0.00001", "1e-300", "0.0000104"}) {
    SCOPED_TRACE(seconds);
    const Scratch scratch;
    const ToolRun run =
        scratch.run(std::string("render --format f64 --source square --seconds ") + seconds + " -");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.size(), sizeof(double));
  }
}

// Every name that selects the noise takes --noise-skip, and gives what "noise" gives.
TEST(Messages, EveryNameOfTheNoiseTakesANoiseSkip) {
  const Scratch scratch;
  const std::string render = "render --format f64 --samples 50 --noise-skip 7 --source ";
  const ToolRun noise = scratch.run(render + "noise -");
  ASSERT_EQ(noise.status, 0) << noise.err;
  ASSERT_EQ(noise.out.size(), 50 * sizeof(double));
  for (const char* name : {"white", "'White Noise'", "white-noise", "WHITE"}) {
    SCOPED_TRACE(name);
    const ToolRun run = scratch.run(render + name + " -");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, noise.out);
  }
}

// Under a limit that leaves no room for another thread, the thread that counts an integer pin's
// clipped samples cannot start: said as such, before anything is written. The limit is on
// processes, for a user of its own (root passes it).
TEST(Messages, AThreadThatCannotStartIsNamed) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "running the tool as another user needs root";
  }
  const Scratch scratch;
  fs::permissions(scratch.work().parent_path(), fs::perms(0755));
  fs::permissions(scratch.work(), fs::perms(0777));
  // The tool and its module copied where that user may reach them.
  const fs::path tools = scratch.work().parent_path() / "tools";
  fs::create_directory(tools);
  fs::permissions(tools, fs::perms(0755));
  fs::copy_file(QUORVANEL_TOOL_PATH, tools / "quorvanel");
  fs::copy_file(QUORVANEL_LIBRARY_PATH, tools / "libquorvanel.so");
  // A user id that no one else runs as, so that its count of processes is the tool alone. Without
  // the leak check of the sanitizer build, which needs a thread of its own at the end.
  const std::string user = std::to_string(61000 + getpid() % 1000);
  const ToolRun run = scratch.runProgram(
      "env", "ASAN_OPTIONS=detect_leaks=0 prlimit --nproc=1 setpriv --reuid=" + user +
                 " --regid=" + user + " --clear-groups '" + (tools / "quorvanel").string() +
                 "' render --samples 300 out.wav");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err,
            "quorvanel: cannot start the thread that counts clipped samples: Resource temporarily "
            "unavailable\n");
  EXPECT_TRUE(scratch.listing().empty());
}

// On a terminal, a warning at the end of a render that showed its progress starts a line of its
// own: the progress line is cleared first. The render goes to a FIFO that the test reads slowly
// until the progress shows, so that it lasts past the second before the line appears.
TEST(Messages, AWarningAfterTheProgressLineStartsALineOfItsOwn) {
  const Scratch scratch;
  ASSERT_EQ(mkfifo(scratch.file("out.au").c_str(), 0644), 0);
  RunningTool tool(scratch.work(), {{"render", "--source", "square", "--amplitude", "40000",
                                     "--samples", "4000000", "out.au"},
                                    {},
                                    {},
                                    /*terminal=*/true});
  std::atomic<bool> shown{false};
  auto reader = std::async(std::launch::async, [&] {
    std::ifstream fifo(scratch.file("out.au"), std::ios::binary);
    std::vector<char> chunk(4096);
    while (fifo.read(chunk.data(), std::streamsize(chunk.size())) || fifo.gcount() > 0) {
      if (!shown) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  });
  const bool appeared = tool.awaitOnTerminal("rendering out.au");
  shown = true;
  reader.get();
  ASSERT_TRUE(appeared);
  const std::string text = tool.terminalText();
  ASSERT_TRUE(WIFEXITED(tool.wait()));
  EXPECT_EQ(WEXITSTATUS(tool.wait()), 0);
  const std::string warning = "quorvanel: warning: out.au: clipped 4000000 of 4000000 samples";
  const std::size_t at = text.find(warning);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string clear = "\r\033[K";
  ASSERT_GE(at, clear.size());
  EXPECT_EQ(text.substr(at - clear.size(), clear.size()), clear) << text;
}

}  // namespace
