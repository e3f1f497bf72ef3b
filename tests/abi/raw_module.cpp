/*
 * Loads the module, resolves its three exports and plays the host that the module calls back.
 * RawHost passes the callback's address when it loads an instance, and from then on each callback
 * is appended to the static log RawHost::calls, which the tests read and clear between steps.
 * Pointed-to records are copied into the log entry, so a test can inspect them after the callback
 * has returned.
 */
#include "tests/abi/raw_module.h"

#include <stdexcept>

#include "tests/support/test_module.h"

namespace {

std::vector<std::uint8_t> bytesAt(std::uint32_t address, std::uint32_t size) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(address));
  return {bytes, bytes + size};
}

extern "C" std::int32_t __attribute__((stdcall))
rawHostCallback(std::uint32_t instance, std::int32_t code, std::int32_t p1, std::uint32_t p2) {
  RawHostCall call{instance, code, p1, p2, {}, {}, {}};
  if ((code == iface::CB_ADD_PROPERTY || code == iface::CB_UPDATE_PROPERTY) && p2 != 0) {
    call.record = bytesAt(p2, iface::WIN32_RECORD_SIZE);
    const std::uint32_t descriptor = wordIn(call.record, iface::RECORD_DESCRIPTOR_OFFSET);
    // A zero pointer means the property has no descriptor, and nothing is read through it.
    if (descriptor != 0) {
      call.descriptor = bytesAt(descriptor, wordAt(descriptor, 4));
      // A choice descriptor holds its entry count at offset 8 and the address of the entries at
      // 12. Five entries of 288 bytes make a copy of 1440 bytes.
      if (wordAt(descriptor, 0) == iface::DESC_CHOICE) {
        call.entries =
            bytesAt(wordAt(descriptor, 12), wordAt(descriptor, 8) * iface::CHOICE_ENTRY_SIZE);
      }
    }
  }
  RawHost::calls.push_back(call);
  switch (code) {
    case iface::CB_GET_STREAM_INFO:
      return p1 == iface::STREAM_INFO_BUFFER_LENGTH ? 256 : 48000;
    case iface::CB_GET_SAMPLE_WIDTH:
      return iface::SAMPLE_WIDTH_32_BIT;
    case iface::CB_CODE_129:
      return RawHost::answer129;
    default:
      return 0;
  }
}

const void* exported(HMODULE library, const char* name) {
  const void* function = reinterpret_cast<const void*>(GetProcAddress(library, name));
  if (function == nullptr) {
    throw std::runtime_error(std::string("missing export ") + name);
  }
  return function;
}

}  // namespace

RawHost::RawHost() : library_(LoadLibraryA(testModulePath("quorvanel.dll").c_str())) {
  if (library_ == nullptr) {
    throw std::runtime_error("quorvanel.dll not found beside the test");
  }
  loadEffect_ = exported(library_, "LoadEffect");
  unloadEffect_ = exported(library_, "UnLoadEffect");
  defaultProps_ = exported(library_, "ZKQAVSDefProps");
  // The log is static and outlives any one host, so a new host empties what an earlier one left.
  calls.clear();
}

RawHost::~RawHost() {
  FreeLibrary(library_);
}

std::uint32_t RawHost::callbackAddress() {
  return address(reinterpret_cast<const void*>(&rawHostCallback));
}

// The result in eax is the instance's address, whose first word points to the slot table; the
// tests take 0 as a failed load.
std::uint32_t RawHost::load(std::int32_t context, std::int32_t param) {
  return callStdcall(loadEffect_, {callbackAddress(), static_cast<std::uint32_t>(context),
                                   static_cast<std::uint32_t>(param)})
      .eax;
}

void RawHost::unload(std::uint32_t instance) {
  callStdcall(unloadEffect_, {instance});
}
