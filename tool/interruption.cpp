#include "tool/interruption.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Every signal whose default action ends the process and that a program can catch, but for the
// crash signals (SEGV, BUS, ILL, FPE, ABRT), after which nothing the process holds can be trusted;
// the real-time signals SIGRTMIN to SIGRTMAX are added at run time.
constexpr int TERMINATING[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGPIPE,   SIGUSR1,
                               SIGUSR2, SIGALRM,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                               SIGPOLL, SIGSTKFLT, SIGPWR,  SIGSYS,  SIGTRAP};

// Read by the handler: a fixed buffer, since only async-signal-safe calls may touch it there. The
// name is relative to the folder's descriptor, which stays open while the temporary exists.
char temporary[NAME_MAX + 1];
volatile sig_atomic_t temporaryFolder = -1;
volatile sig_atomic_t hasTemporary = 0;
volatile sig_atomic_t progressShown = 0;

constexpr char CLEAR_LINE[] = "\r\033[K";

extern "C" void endOnSignal(int signal) {
  if (hasTemporary != 0) {
    unlinkat(temporaryFolder, temporary, 0);
  }
  if (progressShown != 0) {
    [[maybe_unused]] const ssize_t ignored =
        write(STDERR_FILENO, CLEAR_LINE, sizeof CLEAR_LINE - 1);
  }
  // Dies of the signal itself: its default action, delivered as soon as it is unblocked here.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  raise(signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  _exit(128 + signal);  // only if the default action did not end the process
}

sigset_t terminatingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : TERMINATING) {
    sigaddset(&set, signal);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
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
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&action.sa_mask, signal) != 1) {
      continue;
    }
    struct sigaction entry {};
    sigaction(signal, nullptr, &entry);
    if (entry.sa_handler != SIG_IGN) {
      sigaction(signal, &action, nullptr);
    }
  }
}

SignalsHeld::SignalsHeld() {
  const sigset_t set = terminatingSet();
  pthread_sigmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void registerTemporary(int folder, const std::string& name) {
  const std::size_t length = std::min(name.size(), sizeof temporary - 1);
  std::memcpy(temporary, name.data(), length);
  temporary[length] = '\0';
  temporaryFolder = folder;
  hasTemporary = 1;
}

void forgetTemporary() {
  hasTemporary = 0;
}

void markProgressLine(bool shown) {
  progressShown = shown ? 1 : 0;
}

void clearProgressLine() {
  if (progressShown != 0) {
    std::fputs(CLEAR_LINE, stderr);
    std::fflush(stderr);
    progressShown = 0;
  }
}
