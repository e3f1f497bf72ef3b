#include "tool/clip_count.h"

#include <signal.h>

#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#include "host/property_ids.h"
#include "tool/message.h"
#include "tool/tool_error.h"

namespace {

// Thrown into the worker's render to end it early.
struct Stopped {};

// Whether the value, truncated toward zero, lies outside the integer element type.
bool clips(double value, const ElementFormat& element) {
  const double truncated = std::trunc(value);
  return truncated < element.lowest || truncated > element.highest;
}

}  // namespace

ClipCount::ClipCount(const GeneratorOptions& options, GeneratorSession& session, std::int64_t count)
    : element_(session.format().element), total_(count) {
  if (element_.floating) {
    return;
  }
  GeneratorOptions floating = options;
  floating.format = "f64";
  floating.level.reset();
  floating.amplitude = session.readDouble(PROP_AMPLITUDE);
  try {
    worker_ = std::thread([this, floating, library = session.library(), count] {
      this->count(floating, library, count);
    });
  } catch (const std::system_error& error) {
    // Under a limit on threads or memory: said before anything is rendered.
    throw ToolError("cannot start the thread that counts clipped samples: " +
                    std::string(std::strerror(error.code().value())));
  }
}

ClipCount::~ClipCount() {
  if (worker_.joinable()) {
    // Without its report, nothing waits for the count: a failed write ends the run at once.
    stopping_.store(true, std::memory_order_relaxed);
    worker_.join();
  }
}

void ClipCount::count(const GeneratorOptions& options,
                      const std::shared_ptr<const ModuleLibrary>& library, std::int64_t elements) {
  // Signals are the main thread's to handle.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  try {
    GeneratorSession floating(options, library, false);
    const ElementFormat& twin = floating.format().element;
    floating.render(elements, [this, &twin](const void* values, std::size_t n) {
      if (stopping_.load(std::memory_order_relaxed)) {
        throw Stopped{};
      }
      for (std::size_t i = 0; i < n; ++i) {
        const double value = twin.read(values, i);
        if (std::isnan(value)) {
          ++nan_;
        } else if (clips(value, element_)) {
          ++clipped_;
        }
      }
    });
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void ClipCount::report(const std::string& output) {
  if (!worker_.joinable()) {
    return;
  }
  worker_.join();
  if (failure_) {
    std::rethrow_exception(failure_);
  }
  if (clipped_ > 0) {
    warn(output + ": clipped " + std::to_string(clipped_) + " of " + std::to_string(total_) +
         " samples (held at the limits of " + element_.name + ")");
  }
  if (nan_ > 0) {
    warn(output + ": " + std::to_string(nan_) + " of " + std::to_string(total_) +
         " samples were NaN, written as 0");
  }
}
