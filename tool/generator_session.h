// One instance of the module in the substitute host, set up from the command line as a person
// would in the host's editor: pin format, source, FM switch, frequency or pitch, amplitude,
// modulation, mute. Refused edits and values out of range are errors; values the module bounds
// are reported on standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "hostsim/module_library.h"
#include "hostsim/substitute_host.h"
#include "tool/generator_options.h"
#include "tool/pin_format.h"

class GeneratorSession {
 public:
  // Loads the module that the options name. `warnings` off: nothing on standard error (for a
  // second instance that repeats the first).
  explicit GeneratorSession(const GeneratorOptions& options, bool warnings = true);
  // The same with a module already loaded, as another session holds it: a library is loaded
  // once, and never again from a path whose file may have changed since.
  GeneratorSession(const GeneratorOptions& options, std::shared_ptr<const ModuleLibrary> library,
                   bool warnings);

  const std::shared_ptr<const ModuleLibrary>& library() const { return library_; }

  SubstituteHost& host() { return *host_; }
  const std::string& modulePath() const { return modulePath_; }
  const PinFormat& format() const { return *format_; }
  bool valuePin() const { return valuePin_; }
  std::int32_t rate() const { return host_->settings().sampleRate; }

  // Runs cycles until `count` elements have gone to `sink`, a cycle's elements at a time (one per
  // cycle on a value pin). `onCycle` is told the elements done so far.
  using Sink = std::function<void(const void* elements, std::size_t count)>;
  void render(std::int64_t count, const Sink& sink,
              const std::function<void(std::int64_t)>& onCycle = {});

  // The label of the current source, as the module lists it.
  std::string sourceLabel();
  double readDouble(std::int32_t id);

 private:
  void applyPinFormat();
  void applySource(const std::string& name);
  void applyPitch(const std::string& text);
  void applyAmplitude(const GeneratorOptions& options);
  void edit(const char* option, std::int32_t id, void* value);
  void editDouble(const char* option, std::int32_t id, double value);
  std::string whyNotEditable(std::int32_t id);
  void skipNoise(std::int64_t steps);

  bool warnings_;
  std::string modulePath_;
  const PinFormat* format_;
  bool valuePin_;
  std::shared_ptr<const ModuleLibrary> library_;  // outlives the instance made from it
  std::unique_ptr<SubstituteHost> host_;
};
