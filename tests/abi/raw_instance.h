// One instance of the DLL, driven only through raw slots with raw argument words.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/abi/raw_module.h"

class RawInstance {
 public:
  explicit RawInstance(RawHost& host) : host_(host), instance_(host.load(0, 0)) {}
  ~RawInstance() { host_.unload(instance_); }
  RawInstance(const RawInstance&) = delete;
  RawInstance& operator=(const RawInstance&) = delete;

  std::uint32_t address() const { return instance_; }

  RawResult call(std::uint32_t slot, std::vector<std::uint32_t> arguments) const {
    arguments.insert(arguments.begin(), instance_);
    return callStdcall(slotFunction(instance_, slot), arguments);
  }

  template <typename Value>
  void set(std::uint32_t id, Value value) const {
    call(iface::SLOT_SET_PROPERTY, {id, ::address(&value), 0u});
  }

  template <typename Value>
  Value get(std::uint32_t id) const {
    Value value{};
    call(iface::SLOT_GET_PROPERTY, {id, ::address(&value)});
    return value;
  }

  // One process call on a pin record of 60 bytes with the given area, flags and count. Nothing
  // on the test's side allocates, so that a count around the call sees the DLL's doing alone.
  void process(void* area, std::uint32_t flags, std::uint32_t count) const {
    std::uint32_t pin[15] = {};
    pin[0] = ::address(area);
    pin[1] = flags;
    pin[3] = count;
    const std::uint32_t outputs[1] = {::address(pin)};
    const std::uint32_t words[4] = {instance_, 0u, ::address(outputs), 0u};
    std::uint32_t bytesRemoved = 0;
    std::uint32_t stackAtCall = 0;
    abiCall(slotFunction(instance_, iface::SLOT_PROCESS), words, 4, 0u, &bytesRemoved,
            &stackAtCall);
  }

 private:
  RawHost& host_;
  std::uint32_t instance_;
};
