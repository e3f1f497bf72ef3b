#include "tool/interruption.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int TERMINATING[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                               SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

// Read by the handler: a fixed buffer, since only async-signal-safe calls may touch it there.
char temporary[PATH_MAX + 1];
volatile sig_atomic_t hasTemporary = 0;

extern "C" void endOnSignal(int signal) {
  if (hasTemporary != 0) {
    unlink(temporary);
  }
  _exit(128 + signal);
}

sigset_t terminatingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : TERMINATING) {
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

void catchTerminatingSignals() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  // While one signal is handled, the others wait: the handler never runs twice at once.
  action.sa_mask = terminatingSet();
  for (const int signal : TERMINATING) {
    sigaction(signal, &action, nullptr);
  }
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = terminatingSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalsHeld::~SignalsHeld() {
  const sigset_t set = terminatingSet();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void registerTemporary(const std::string& path) {
  const std::size_t length = std::min(path.size(), sizeof temporary - 1);
  std::memcpy(temporary, path.data(), length);
  temporary[length] = '\0';
  hasTemporary = 1;
}

void forgetTemporary() {
  hasTemporary = 0;
}
