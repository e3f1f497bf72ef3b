// The built quorvanel started as a process of its own, for what a test does while it runs:
// signals, locks, terminals, other users.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct Launch {
  std::vector<std::string> arguments;  // after the program's name
  // Run through these first (strace and its options, setpriv ...), the tool's path after them.
  std::vector<std::string> wrapper;
  std::vector<int> ignoredSignals;  // set to SIG_IGN before the exec, as nohup does
  bool terminal = false;            // standard error on a pseudo-terminal that the test reads
};

class RunningTool {
 public:
  // Starts the tool with `folder` as its working directory; standard output to /dev/null, and
  // standard error to /dev/null or the terminal.
  RunningTool(const std::filesystem::path& folder, const Launch& launch);
  ~RunningTool();  // kills and reaps a tool still running
  RunningTool(const RunningTool&) = delete;
  RunningTool& operator=(const RunningTool&) = delete;

  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // Whether it has not ended yet (without reaping it).
  bool running() const;
  // Waits for the end; the raw wait status.
  int wait();
  // Reads the terminal until `text` has appeared (true) or the tool has closed it (false).
  bool awaitOnTerminal(const std::string& text);
  // Everything the terminal received, read to its end once the tool has ended.
  const std::string& terminalText();

 private:
  bool readTerminal();  // false at the end of the terminal's output

  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  int terminal_ = -1;  // the pseudo-terminal's master side
  std::string received_;
};

// Polls `done` every 10 ms for up to a minute; false when it never came true.
bool eventually(const std::function<bool()>& done);
