/*
 * Runs the tool as a child process, behind a wrapper program if one is given, so that a test can
 * signal it, poll it and read its terminal while it works. The constructor forks and leaves the
 * child's id in pid_; wait() alone reaps it, keeping the raw status and setting reaped_, which the
 * other methods check before they rely on the process. Terminal text gathers in received_, so what
 * one call has read stays there for the next.
 */
#include "tests/tool/running_tool.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

RunningTool::RunningTool(const std::filesystem::path& folder, const Launch& launch) {
  // The terminal's slave side opened here, so that the tool holds it from its first instant
  // and the master reads its end only when the tool has ended.
  int slave = -1;
  if (launch.terminal) {
    terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0 ||
        (slave = open(ptsname(terminal_), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
  }
  std::vector<std::string> words = launch.wrapper;
  words.emplace_back(QUORVANEL_TOOL_PATH);
  words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must stay unchanged until the exec.
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    // No core file from a QUIT in the test's folders.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const int output = open("/dev/null", O_WRONLY);
    const int error = launch.terminal ? slave : output;
    // dup2 leaves close-on-exec off on its copies, so 1 and 2 survive the exec while slave itself
    // closes there.
    if (chdir(folder.c_str()) != 0 || output < 0 || error < 0 || dup2(output, 1) < 0 ||
        dup2(error, 2) < 0) {
      _exit(126);
    }
    for (const int number : launch.ignoredSignals) {
      ::signal(number, SIG_IGN);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // The parent's copy would keep the terminal open, and the master would never reach its end.
  if (slave >= 0) {
    close(slave);
  }
}

RunningTool::~RunningTool() {
  if (!reaped_) {
    kill(pid_, SIGKILL);
    wait();
  }
  if (terminal_ >= 0) {
    close(terminal_);
  }
}

void RunningTool::signal(int number) const {
  kill(pid_, number);
}

bool RunningTool::running() const {
  if (reaped_) {
    return false;
  }
  siginfo_t info{};
  // WNOWAIT leaves the ended child for wait() to reap; with WNOHANG, si_pid stays 0 while it still
  // runs.
  return waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

int RunningTool::wait() {
  if (!reaped_) {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
  return status_;
}

bool RunningTool::readTerminal() {
  char buffer[4096];
  const ssize_t got = read(terminal_, buffer, sizeof buffer);
  if (got <= 0) {
    return false;  // EIO once no process holds the terminal open
  }
  received_.append(buffer, std::size_t(got));
  return true;
}

bool RunningTool::awaitOnTerminal(const std::string& text) {
  while (received_.find(text) == std::string::npos) {
    if (!readTerminal()) {
      return false;
    }
  }
  return true;
}

const std::string& RunningTool::terminalText() {
  wait();
  while (terminal_ >= 0 && readTerminal()) {
  }
  return received_;
}

bool eventually(const std::function<bool()>& done) {
  for (int tries = 0; tries < 6000; ++tries) {
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
