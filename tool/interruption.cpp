#include "tool/interruption.h"

#include <csignal>

#include "tool/tool_error.h"

namespace {
volatile std::sig_atomic_t interrupted = 0;

extern "C" void noteInterruption(int) {
  interrupted = 1;
}
}  // namespace

void catchInterruptions() {
  std::signal(SIGINT, noteInterruption);
  std::signal(SIGTERM, noteInterruption);
}

void stopIfInterrupted() {
  if (interrupted != 0) {
    throw ToolError("interrupted");
  }
}
