// How many elements an integer pin saturated or received as NaN, as sox reports its clips: a
// second instance with the same settings on a 64-bit float pin, made from the library the first
// one came from, renders the same values before conversion, on a thread of its own (whose noise
// generator starts as fresh as the first one's), and counts those whose truncation lies outside
// the integer type or that are NaN.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "tool/generator_options.h"
#include "tool/generator_session.h"

class ClipCount {
 public:
  // Starts counting the first `count` elements of `session` (nothing to count on a float pin).
  ClipCount(const GeneratorOptions& options, GeneratorSession& session, std::int64_t count);
  ~ClipCount();  // stops a count still running: the output failed, or the run is over
  ClipCount(const ClipCount&) = delete;
  ClipCount& operator=(const ClipCount&) = delete;

  // Waits for the count and reports it on standard error for `output`, if anything was clipped.
  void report(const std::string& output);

 private:
  void count(const GeneratorOptions& options, const std::shared_ptr<const ModuleLibrary>& library,
             std::int64_t elements);

  const ElementFormat& element_;
  std::int64_t total_;
  std::int64_t clipped_ = 0;
  std::int64_t nan_ = 0;
  std::exception_ptr failure_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};
