// Every signal that ends the tool (INT, TERM, HUP, QUIT, PIPE, USR1, USR2, ALRM) removes the
// temporary file of the output being written, if there is one, and exits with 128 + the signal
// number. The temporary is registered with the signals blocked, so that no signal can come between
// its creation and its registration, or between its rename and its removal from the register.
#pragma once

#include <string>

// Installs the handler; the first thing main does.
void catchTerminatingSignals();

// Blocks the terminating signals for the scope: create or rename a temporary inside one.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

// The temporary that a signal removes (one at a time); call with the signals held.
void registerTemporary(const std::string& path);
void forgetTemporary();
