// Every catchable signal that ends the tool (INT, TERM, HUP, QUIT, PIPE, USR1, USR2, ALRM, XCPU,
// XFSZ, VTALRM, PROF, POLL, STKFLT, PWR, SYS, TRAP and the real-time ones; not the crash signals
// SEGV, BUS, ILL, FPE and ABRT) removes the temporary file of the output being written, if there is
// one, clears a progress line left on the terminal, and then ends the tool by that same signal, so
// that a shell sees it die of it (a loop stops at Ctrl-C). A signal that was ignored when the tool
// started (nohup, trap '' PIPE, a background job's INT) stays ignored. The temporary is registered
// with the signals blocked, so that no signal can come between its creation and its registration,
// or between its rename and its removal from the register.
#pragma once

#include <signal.h>

#include <string>

// Installs the handler; the first thing main does.
void catchTerminatingSignals();

// Blocks the terminating signals for the scope: create, rename or copy into place inside one.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;  // restored at the end: scopes may nest
};

// The temporary that a signal removes (one at a time): `name` in the folder open as `folder`;
// call with the signals held.
void registerTemporary(int folder, const std::string& name);
void forgetTemporary();

// Whether standard error shows an unfinished progress line that a signal must clear.
void markProgressLine(bool shown);
// Erases the progress line if one shows, so that what comes next starts a line of its own.
void clearProgressLine();
