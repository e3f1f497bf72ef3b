// The substitute host: loads the module as the real host does and drives one instance through its
// three exports and its 26-slot table, answering every callback code.
//
// Host-side code: construction, declaration and the by-name lookups may allocate and throw
// HostError. Once properties are declared, the callback itself neither allocates nor locks nor
// throws, and neither do processInto(), trySet() and read(): an adapter that runs inside another
// host's audio thread may call them there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/pin_record.h"
#include "host/zk_effect.h"
#include "hostsim/host_error.h"
#include "hostsim/module_library.h"
#include "hostsim/property_sheet.h"

// What the host answers to the construction questions.
struct HostSettings {
  std::int32_t bufferLength = 256;    // CB_GET_STREAM_INFO, p1 = 0
  std::int32_t sampleRate = 48000;    // CB_GET_STREAM_INFO, p1 = 1
  std::int32_t sampleWidthBits = 16;  // 16, or 24 (24-in-32: CB_GET_SAMPLE_WIDTH answers 2)
};

// The outcome of an edit through the property sheet.
enum class EditResult {
  applied,      // setProperty was called
  notEditable,  // the module reports the property as not editable; nothing was called
  unknown,      // no property of that id or name was declared
};

class SubstituteHost {
 public:
  // Loads the module at `modulePath`, creates one instance through LoadEffect and has it declare
  // its properties. Throws HostError naming the path and what failed.
  SubstituteHost(const std::string& modulePath, const HostSettings& settings);
  // The same with exports already at hand, as an adapter linked with the module has them.
  SubstituteHost(const ModuleExports& exports, const HostSettings& settings);
  ~SubstituteHost();  // UnLoadEffect, then the library is freed
  SubstituteHost(const SubstituteHost&) = delete;
  SubstituteHost& operator=(const SubstituteHost&) = delete;

  ZKEffect& effect();  // for calls through the table that the host has no helper for
  const HostSettings& settings() const;

  // Pin format. Proposes `formatFlags` through requestPinType; true when the module accepted it
  // (a CB_SET_PIN_TYPE arrived), after which the held pin record carries those flags.
  bool proposePinFormat(std::int32_t formatFlags);
  const PinRecord& pin() const;

  // One processing cycle into the host's own sample area (sized for bufferLength elements of the
  // widest type), or into a caller's area of `count` elements: slot 3 with the held pin record.
  void process();
  const void* samples() const;
  void processInto(void* area, std::int32_t count);

  // The property sheet as the host's editor shows it: the deep copies of the declarations, kept
  // current by every update record.
  const PropertySheet& sheet() const;
  // Edits honour the editable states; `value` has the property's value size.
  EditResult trySet(std::int32_t id, void* value);
  EditResult trySet(const std::string& name, void* value);
  // getProperty through the table; false for an undeclared id.
  bool read(std::int32_t id, void* destination);

  // Timing and rate changes, through slots 19 and 20 (the sample area follows the buffer length).
  void setSampleRate(std::int32_t rate);
  void setBufferLength(std::int32_t length);
  void reset();

  // Callback codes that the host does not know, answered 0.
  std::int32_t unknownCodeCount() const;

 private:
  struct Unloader {
    UnLoadEffectFunction unload;
    void operator()(ZKEffect* effect) const { unload(effect); }
  };

  SubstituteHost(std::unique_ptr<ModuleLibrary> library, const ModuleExports& exports,
                 const HostSettings& settings);

  // The callback handed to LoadEffect; finds its host through the instance's base part.
  static std::int32_t ZK_STDCALL callback(ZKEffect* instance, std::int32_t code, std::int32_t p1,
                                          std::intptr_t p2);
  std::int32_t answer(std::int32_t code, std::int32_t p1, std::intptr_t p2) noexcept;
  std::int32_t addProperty(std::intptr_t record) noexcept;
  void acceptPinRecord(const PinRecord& proposal) noexcept;

  std::unique_ptr<ModuleLibrary> library_;  // null when the exports came at hand
  ModuleExports exports_;
  HostSettings settings_;
  std::vector<double> samples_;  // bufferLength elements of the widest type
  PinRecord pin_{};
  PropertySheet sheet_;
  bool pinAccepted_ = false;
  std::int32_t unknownCodes_ = 0;
  std::exception_ptr declarationFailure_;       // thrown on once declareProperties has returned
  std::unique_ptr<ZKEffect, Unloader> effect_;  // last: unloaded before anything else goes
};
