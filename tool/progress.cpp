#include "tool/progress.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "tool/interruption.h"

namespace {
constexpr auto QUIET_START = std::chrono::seconds(1);
constexpr auto REFRESH = std::chrono::milliseconds(200);
}  // namespace

Progress::Progress(std::string what, std::int64_t total)
    : what_(std::move(what)),
      total_(total),
      terminal_(isatty(STDERR_FILENO) != 0),
      start_(Clock::now()),
      lastShown_(start_) {}

Progress::~Progress() {
  if (shown_) {
    clearProgressLine();  // unless a warning has cleared it already
  }
}

void Progress::update(std::int64_t done) {
  if (!terminal_) {
    return;
  }
  const Clock::time_point now = Clock::now();
  if (now - start_ < QUIET_START || (shown_ && now - lastShown_ < REFRESH)) {
    return;
  }
  const double percent =
      total_ > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total_) : 100.0;
  // Marked before it is written: a signal that comes once the line shows must find it marked, or
  // the line stays on the terminal after the tool has gone (clearing an empty line costs nothing).
  markProgressLine(true);
  std::fprintf(stderr, "\rquorvanel: %s %3.0f%%", what_.c_str(), percent);
  std::fflush(stderr);
  shown_ = true;
  lastShown_ = now;
}
