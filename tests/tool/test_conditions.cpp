/*
 * Prepares what output tests need around a run of the tool: a size-limited tmpfs, and a copy of
 * the tool that uid 65534 can reach and run. Both work inside a Scratch folder, so the Scratch
 * must outlive them. AsNobody builds its copy once in the constructor; run() then puts the
 * environment words before command() and hands the line to the Scratch's shell.
 */
#include "tests/tool/test_conditions.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

bool isRoot() {
  return geteuid() == 0;
}

ino_t inodeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

std::string shellWord(const std::string& text) {
  std::string word = "'";
  for (const char c : text) {
    // A quote closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return word + "'";
}

std::string commandOutput(const std::string& command) {
  struct Closer {
    void operator()(FILE* stream) const { pclose(stream); }
  };
  std::unique_ptr<FILE, Closer> stream(popen(command.c_str(), "r"));
  if (!stream) {
    return "failed: cannot start " + command;
  }
  std::string text;
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream.get())) {
    text.append(buffer.data(), got);
  }
  // release() comes first so that Closer does not close the stream a second time; closing by hand
  // is what yields the exit status.
  const int status = pclose(stream.release());
  return status == 0 ? text : "failed: " + command + ": " + text;
}

SmallDisk::SmallDisk(const fs::path& folder, const char* size) : folder_(folder) {
  fs::create_directory(folder_);
  // A failed mount leaves an ordinary folder with no size limit, so callers check mounted() first.
  mounted_ =
      mount("tmpfs", folder_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) {
    // MNT_DETACH lets the unmount succeed even while something still uses the disk.
    umount2(folder_.c_str(), MNT_DETACH);
  }
}

AsNobody::AsNobody(const Scratch& scratch) : scratch_(scratch) {
  const fs::path root = scratch.work().parent_path();
  // mkdtemp made this folder with mode 0700, which would stop nobody from reaching anything below
  // it.
  fs::permissions(root, fs::perms(0755));
  fs::permissions(scratch.work(), fs::perms(0777));
  const fs::path tools = root / "tools";
  fs::create_directory(tools);
  fs::permissions(tools, fs::perms(0755));
  tool_ = tools / "quorvanel";
  fs::copy_file(QUORVANEL_TOOL_PATH, tool_);
  fs::copy_file(QUORVANEL_LIBRARY_PATH, tools / "libquorvanel.so");
  // Under the sanitizers the tool reads its leak suppressions when it ends.
  const char* leaks = std::getenv("LSAN_OPTIONS");
  const std::string options = leaks != nullptr ? leaks : "";
  const std::string key = "suppressions=";
  if (const std::size_t at = options.find(key); at != std::string::npos) {
    const std::size_t from = at + key.size();
    // Without a later colon, find gives npos and min picks the string's end. In
    // suppressions=/a/b:x=1, from is 13 and end 17, so /a/b is copied and :x=1 kept.
    const std::size_t end = std::min(options.find(':', from), options.size());
    const fs::path copy = tools / "lsan.supp";
    fs::copy_file(options.substr(from, end - from), copy);
    leakOptions_ =
        "LSAN_OPTIONS=" + shellWord(options.substr(0, from) + copy.string() + options.substr(end));
  }
}

std::string AsNobody::command() const {
  return (leakOptions_.empty() ? "" : "env " + leakOptions_ + " ") +
         "setpriv --reuid=65534 --regid=65534 --clear-groups " + shellWord(tool_.string());
}

ToolRun AsNobody::run(const std::string& arguments, const std::string& environment) const {
  return scratch_.runProgram("env", environment + " " + command() + " " + arguments);
}
