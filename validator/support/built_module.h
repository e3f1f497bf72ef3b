// The module that this build made, as a host meets it: its library loaded at run time from where
// the build put it (the DLL by name in the Win32 build), its exports looked up by name, every
// operation called through the instance's interface table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/interface/interface.h"

namespace validator {

class BuiltModule {
 public:
  // Loads the library; throws when it or one of its exports is missing.
  BuiltModule();
  ~BuiltModule();
  BuiltModule(const BuiltModule&) = delete;
  BuiltModule& operator=(const BuiltModule&) = delete;

  // LoadEffect with the given callback; throws on a null instance.
  ZKEffect* load(iface::HostCallback callback) const;
  void unload(ZKEffect* instance) const;

 private:
  void* handle_;
  ZKEffect*(IFACE_STDCALL* loadEffect_)(iface::HostCallback, std::int32_t, std::int32_t);
  std::int32_t(IFACE_STDCALL* unloadEffect_)(ZKEffect*);
};

// Calls through the interface table of one instance.
class TableCalls {
 public:
  explicit TableCalls(ZKEffect* instance) : instance_(instance) {}

  ZKEffect* instance() const { return instance_; }

  void reset() const { slot<void>(iface::SLOT_RESET); }
  std::int32_t process(iface::PinRecord** outputs) const {
    return slot<std::int32_t, std::int32_t, iface::PinRecord**, std::int32_t>(iface::SLOT_PROCESS,
                                                                              0, outputs, 0);
  }
  void setProperty(std::int32_t id, void* value) const {
    slot<void, std::int32_t, void*, std::int32_t>(iface::SLOT_SET_PROPERTY, id, value, 0);
  }
  std::int32_t getProperty(std::int32_t id, void* destination) const {
    return slot<std::int32_t, std::int32_t, void*>(iface::SLOT_GET_PROPERTY, id, destination);
  }
  void setSampleRate(std::int32_t rate, std::int32_t side) const {
    slot<void, std::int32_t, std::int32_t>(iface::SLOT_SET_SAMPLE_RATE, rate, side);
  }
  void setBufferLength(std::int32_t length, std::int32_t side) const {
    slot<void, std::int32_t, std::int32_t>(iface::SLOT_SET_BUFFER_LENGTH, length, side);
  }
  std::int32_t requestPinType(std::int32_t side, iface::PinRecord* proposal) const {
    return slot<std::int32_t, std::int32_t, std::int32_t, iface::PinRecord*>(
        iface::SLOT_REQUEST_PIN_TYPE, side, 0, proposal);
  }
  std::int32_t stepProperty(std::int32_t selector1, std::int32_t selector2, std::int32_t id,
                            double* value) const {
    return slot<std::int32_t, std::int32_t, std::int32_t, std::int32_t, double*>(
        iface::SLOT_STEP_PROPERTY, selector1, selector2, id, value);
  }
  void declareProperties() const { slot<void>(iface::SLOT_DECLARE_PROPERTIES); }

 private:
  // Every slot but 0 takes the instance as its first argument in the table's convention.
  template <typename Result, typename... Arguments>
  Result slot(std::size_t index, Arguments... arguments) const {
    using Function = Result(IFACE_STDCALL*)(ZKEffect*, Arguments...);
    void* const* table = *reinterpret_cast<void* const* const*>(instance_);
    return reinterpret_cast<Function>(table[index])(instance_, arguments...);
  }

  ZKEffect* instance_;
};

}  // namespace validator
