// What the tests of output paths set up around a run of the tool: a small disk, another user, a
// word for the shell, a file's metadata as the system's own commands show it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "tests/tool/tool_run.h"

bool isRoot();

ino_t inodeOf(const std::filesystem::path& path);

// The text as one word for the shell, in single quotes.
std::string shellWord(const std::string& text);

// What a command prints on its standard output (run with /bin/sh), or "failed: ..." when it
// fails; for getfacl and getfattr.
std::string commandOutput(const std::string& command);

// A tmpfs of `size` mounted on a new folder for the scope (needs root).
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, const char* size);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
};

// The tool run as the unprivileged user nobody (uid and gid 65534), for what root, who passes
// every permission check, cannot show. The tool and its module are copied where nobody may reach
// them (the build may lie under a folder that only root can enter), and so is the sanitizers' file
// of leak suppressions that LSAN_OPTIONS names; the scratch folders are opened to everyone.
class AsNobody {
 public:
  static constexpr uid_t ID = 65534;
  explicit AsNobody(const Scratch& scratch);
  // `quorvanel ARGUMENTS` as nobody in the scratch's work folder, with `environment` (NAME=VALUE
  // words, quoted as needed) added.
  ToolRun run(const std::string& arguments, const std::string& environment = "") const;
  // The setpriv command line that runs the copied tool as nobody, for a wrapper of its own.
  std::string command() const;

 private:
  const Scratch& scratch_;
  std::filesystem::path tool_;
  std::string leakOptions_;  // LSAN_OPTIONS=... with the copy's path, quoted; or empty
};
